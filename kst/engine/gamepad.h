#pragma once
// Gamepads, read by number. Pads are numbered from 0 in the order they connect, and a pad
// that is unplugged and plugged in again gets its number back. Buttons and axes are in the
// standard layout of platform/event.h (GAMEPAD_BUTTON_SOUTH…DPAD_RIGHT, GAMEPAD_AXIS_LEFT_X…
// RIGHT_TRIGGER). What is held is kept by the frame loop from the GAMEPAD_… events it takes,
// as for keys: the screen's update sees each event, and losing the window's focus or
// unplugging a pad lets go of what it held. Numbers, buttons and axes out of range answer 0.

#include <cstdint>
#include <string>

#include "platform/event.h"

namespace kst {

// Pad numbers given out so far: pads are 0 … gamepadCount() − 1, connected or not.
int32_t gamepadCount();
// -1 while pad number `pad` is plugged in, 0 otherwise.
int32_t isGamepadConnected(int32_t pad);
// The name its driver gives the pad, "" for a number never given out.
std::string gamepadName(int32_t pad);

// -1 while the pad holds `button` (GAMEPAD_BUTTON_…) down, 0 otherwise.
int32_t isGamepadButtonDown(int32_t pad, int32_t button);
// The axis (GAMEPAD_AXIS_…) after the dead zone: −1…1 for the sticks (left and up negative),
// 0…1 for the triggers; 0 within the dead zone.
float gamepadAxis(int32_t pad, int32_t axis);
// The part of every axis's travel read as 0 (default 0.15, clamped to 0…0.95); the rest is
// scaled back to the full range. Moves within it queue no event.
void setGamepadDeadZone(float deadZone);

// Runs the pad's low- and high-frequency motors (each 0…1) for `seconds`; -1 when it rumbles,
// 0 when the pad is not connected or has no motors.
int32_t rumbleGamepad(int32_t pad, float low, float high, float seconds);
// Adds the pad mappings of a file in SDL's game controller database format, for pads SDL's
// own database lacks (SDL_GAMECONTROLLERCONFIG works as well); -1 when read, 0 otherwise.
int32_t addGamepadMappings(const char* path);

}  // namespace kst
