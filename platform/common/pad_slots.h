#pragma once
// The pad numbers every backend hands out, and what each pad last reported: the backends
// tell of connections, buttons and raw axis values here, and these queue the engine's events.

#include <array>
#include <string>
#include <vector>

#include "platform/common/event_queue.h"
#include "platform/gamepads.h"

namespace kst {

struct PadSlot {
    std::string identity;  // the model and the place the driver tells; a reconnect matches it
    std::string name;
    bool connected = false;
    uint32_t buttons = 0;                            // bit per GAMEPAD_BUTTON_… held
    std::array<float, GAMEPAD_AXIS_COUNT> axes{};    // after the dead zone
};

struct PadSlots {
    std::vector<PadSlot> slots;  // index: the pad's number
    float deadZone = DEFAULT_DEAD_ZONE;
};

PadSlots& padSlots();  // the process's one table
void resetPadSlots();  // no numbers given out, the default dead zone

// The number for a pad that connects, its old one when a pad of that identity was connected
// before; -1 when every number is taken. Queues GAMEPAD_CONNECTED.
int32_t connectPad(EventQueue& queue, const std::string& identity, const std::string& name);
// Queues GAMEPAD_DISCONNECTED; the pad's buttons and axes are forgotten.
void disconnectPad(EventQueue& queue, int32_t pad);
// Queue a change only: a button already down is not reported down again, and an axis whose
// value after the dead zone is unchanged queues nothing. A NaN axis reads 0.
void reportPadButton(EventQueue& queue, int32_t pad, int32_t button, bool down);
void reportPadAxis(EventQueue& queue, int32_t pad, int32_t axis, float raw);
// Forgets what every pad last reported (the engine let go of it all on a lost focus), so the
// next report of a held button or a moved stick is queued again.
void forgetPadReports();

// The value after the dead zone: 0 within it, the rest of the travel scaled back to 0…1
// (and the sign kept); NaN is 0 and values beyond ±1 are clamped.
float afterDeadZone(float raw, float deadZone);

}  // namespace kst
