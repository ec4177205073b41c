/*
 * Keeps one process-wide table of pads and turns backend reports into queued events. A pad must be
 * connected first, as the number connectPad gives is the index the other calls check. Reports for
 * an unknown or disconnected pad are dropped, and the rest are compared with the slot's stored
 * state so that only changes are queued.
 */
#include "platform/common/pad_slots.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {

bool isPad(int32_t pad) { return pad >= 0 && pad < static_cast<int32_t>(padSlots().slots.size()); }

void queuePadEvent(EventQueue& queue, int32_t kind, int32_t pad, int32_t control = 0, float value = 0) {
    Event event{};
    event.kind = kind;
    event.pad = pad;
    // An axis event carries its axis number in this field too.
    event.padButton = control;
    event.axisValue = value;
    pushEvent(queue, event);
}

int32_t slotFor(const std::string& identity) {
    std::vector<PadSlot>& slots = padSlots().slots;
    // Only disconnected slots match, so two identical pads connected together get separate
    // numbers.
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].connected && slots[i].identity == identity) return static_cast<int32_t>(i);
    // Slots of disconnected pads still count towards the limit, because their numbers stay
    // reserved for their identities.
    if (slots.size() == GAMEPAD_LIMIT) return -1;
    slots.emplace_back();
    return static_cast<int32_t>(slots.size() - 1);
}

}  // namespace

PadSlots& padSlots() {
    static PadSlots instance;
    return instance;
}

void resetPadSlots() { padSlots() = PadSlots{}; }

float afterDeadZone(float raw, float deadZone) {
    if (std::isnan(raw)) return 0;
    const float magnitude = std::min(std::fabs(raw), 1.0f);
    if (magnitude <= deadZone) return 0;
    // With a dead zone of 0.2, a raw -0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, returned as -0.5.
    return std::copysign((magnitude - deadZone) / (1 - deadZone), raw);
}

void setPadDeadZone(float deadZone) {
    // The upper limit of 0.95 keeps the divisor in afterDeadZone well above zero.
    padSlots().deadZone = std::isnan(deadZone) ? DEFAULT_DEAD_ZONE : std::clamp(deadZone, 0.0f, 0.95f);
}

float padDeadZone() { return padSlots().deadZone; }

const char* padName(int32_t pad) { return isPad(pad) ? padSlots().slots[pad].name.c_str() : ""; }

int32_t connectPad(EventQueue& queue, const std::string& identity, const std::string& name) {
    const int32_t pad = slotFor(identity);
    if (pad < 0) return -1;
    // Taken after slotFor, which may grow the vector and move its slots.
    PadSlot& slot = padSlots().slots[pad];
    slot = PadSlot{identity, name, true, 0, {}};
    queuePadEvent(queue, GAMEPAD_CONNECTED, pad);
    return pad;
}

void disconnectPad(EventQueue& queue, int32_t pad) {
    if (!isPad(pad) || !padSlots().slots[pad].connected) return;
    PadSlot& slot = padSlots().slots[pad];
    slot.connected = false;
    slot.buttons = 0;
    slot.axes = {};
    queuePadEvent(queue, GAMEPAD_DISCONNECTED, pad);
}

void reportPadButton(EventQueue& queue, int32_t pad, int32_t button, bool down) {
    if (!isPad(pad) || !padSlots().slots[pad].connected || button < 0 || button >= GAMEPAD_BUTTON_COUNT) return;
    uint32_t& buttons = padSlots().slots[pad].buttons;
    const uint32_t bit = 1u << button;
    if (((buttons & bit) != 0) == down) return;
    // The bit is known to differ from the report here, so flipping it stores the new state.
    buttons ^= bit;
    queuePadEvent(queue, down ? GAMEPAD_BUTTON_DOWN : GAMEPAD_BUTTON_UP, pad, button);
}

void reportPadAxis(EventQueue& queue, int32_t pad, int32_t axis, float raw) {
    if (!isPad(pad) || !padSlots().slots[pad].connected || axis < 0 || axis >= GAMEPAD_AXIS_COUNT) return;
    const float value = afterDeadZone(raw, padSlots().deadZone);
    float& reported = padSlots().slots[pad].axes[axis];
    if (value == reported) return;
    reported = value;
    queuePadEvent(queue, GAMEPAD_AXIS, pad, axis, value);
}

void forgetPadReports() {
    for (PadSlot& slot : padSlots().slots) {
        slot.buttons = 0;
        slot.axes = {};
    }
}

}  // namespace kst
