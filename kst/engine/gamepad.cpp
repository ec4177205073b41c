/*
 * Keeps a record of what each gamepad holds and answers the game's polling from it.
 * noteGamepadInput writes the record one event at a time, and the connection, button, axis and
 * count queries read it back. Names, dead zone, rumble and mappings are passed to the platform
 * instead.
 */
#include "kst/engine/gamepad.h"

#include <array>
#include <cmath>

#include "kst/engine/held_input.h"
#include "platform/gamepads.h"

namespace kst {

namespace {

struct HeldPad {
    bool connected = false;
    // Bit n stands for button n: button 3 is 1u << 3, or 8. GAMEPAD_BUTTON_COUNT must therefore
    // not exceed 32.
    uint32_t buttons = 0;
    std::array<float, GAMEPAD_AXIS_COUNT> axes{};
};

struct HeldPads {
    std::array<HeldPad, GAMEPAD_LIMIT> pads{};
    // One past the highest pad number connected so far; unplugging never lowers it.
    int32_t count = 0;
};

HeldPads& held() {
    static HeldPads instance;
    return instance;
}

bool isPad(int32_t pad) { return pad >= 0 && pad < GAMEPAD_LIMIT; }
bool isButton(int32_t button) { return button >= 0 && button < GAMEPAD_BUTTON_COUNT; }
bool isAxis(int32_t axis) { return axis >= 0 && axis < GAMEPAD_AXIS_COUNT; }

// Leaves `connected` alone, since losing the focus unplugs nothing.
void letGo(HeldPad& pad) {
    pad.buttons = 0;
    pad.axes = {};
}

void noteButton(HeldPad& pad, int32_t button, bool down) {
    if (!isButton(button)) return;
    if (down) pad.buttons |= 1u << button;
    else pad.buttons &= ~(1u << button);
}

}  // namespace

void noteGamepadInput(const Event& event) {
    HeldPads& pads = held();
    if (event.kind == FOCUS_LOST) {
        for (HeldPad& pad : pads.pads) letGo(pad);
        return;
    }
    // Guards the array index below; a lost focus concerns every pad, so it is handled before this.
    if (!isPad(event.pad)) return;
    HeldPad& pad = pads.pads[event.pad];
    switch (event.kind) {
        case GAMEPAD_CONNECTED:
            pad = HeldPad{true, 0, {}};
            if (event.pad >= pads.count) pads.count = event.pad + 1;
            break;
        case GAMEPAD_DISCONNECTED: pad = HeldPad{}; break;
        case GAMEPAD_BUTTON_DOWN: noteButton(pad, event.padButton, true); break;
        case GAMEPAD_BUTTON_UP: noteButton(pad, event.padButton, false); break;
        case GAMEPAD_AXIS:
            // A NaN must be stopped here: fmin(1, NaN) gives 1, so the clamp would store a full
            // deflection.
            if (isAxis(event.padAxis) && !std::isnan(event.axisValue))
                pad.axes[event.padAxis] = std::fmax(-1.0f, std::fmin(1.0f, event.axisValue));
            break;
        default: break;
    }
}

int32_t gamepadCount() { return held().count; }

int32_t isGamepadConnected(int32_t pad) { return isPad(pad) && held().pads[pad].connected ? -1 : 0; }

std::string gamepadName(int32_t pad) { return padName(pad); }

int32_t isGamepadButtonDown(int32_t pad, int32_t button) {
    return isPad(pad) && isButton(button) && (held().pads[pad].buttons & (1u << button)) != 0 ? -1 : 0;
}

float gamepadAxis(int32_t pad, int32_t axis) { return isPad(pad) && isAxis(axis) ? held().pads[pad].axes[axis] : 0; }

void setGamepadDeadZone(float deadZone) { setPadDeadZone(deadZone); }

int32_t rumbleGamepad(int32_t pad, float low, float high, float seconds) {
    // Also turns away numbers out of range, which count as not connected.
    if (isGamepadConnected(pad) == 0) return 0;
    return rumblePad(pad, low, high, seconds);
}

int32_t addGamepadMappings(const char* path) { return path ? addPadMappings(path) : 0; }

}  // namespace kst
