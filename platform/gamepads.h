#pragma once
// Gamepads as the platform reports them. Every backend queues GAMEPAD_… events (event.h) in
// its event queue: a pad is numbered from 0 in the order pads connect, and a pad that
// reconnects (the same model, from the same place where the driver tells it) gets its old
// number back. Axis values are after the dead zone: a stick within it reads 0 and moving
// within it queues nothing; beyond it the value is scaled back to the full range.

#include <cstdint>

#include "platform/event.h"

namespace kst {

inline constexpr float DEFAULT_DEAD_ZONE = 0.15f;

// The dead zone of every axis, as a part of its travel: clamped to 0…0.95 (NaN: the default).
void setPadDeadZone(float deadZone);
float padDeadZone();

// The name the driver gives pad number `pad`, "" for a number never given out.
const char* padName(int32_t pad);

// Runs the pad's low- and high-frequency motors (each 0…1) for `seconds`; -1 when the pad
// rumbles, 0 when it is not connected or has no motors.
int32_t rumblePad(int32_t pad, float low, float high, float seconds);

// Adds the pad mappings of a file in SDL's game controller database format (one line a pad
// model); -1 when the file was read, 0 when it could not be or the backend takes none.
int32_t addPadMappings(const char* path);

}  // namespace kst
