#include "kst/engine/engine.h"
#include "kst/engine/held_input.h"

#include <bitset>

namespace kst {

namespace {

// Set-1 scan codes are below 128; a code beyond the table is never held.
constexpr int32_t SCAN_CODE_LIMIT = 256;
constexpr int32_t EVERY_BUTTON = BUTTON_LEFT | BUTTON_RIGHT | BUTTON_MIDDLE | BUTTON_EXTRA1 | BUTTON_EXTRA2;

// Held per physical key: a prefixed key (Event::extended) in the upper half, so letting go
// of keypad Up leaves the arrow Up held.
struct HeldInput {
    std::bitset<2 * SCAN_CODE_LIMIT> keys;
    int32_t buttons = 0;
};

size_t physicalKey(const Event& event) {
    return static_cast<size_t>(event.scanCode + (event.extended != 0 ? SCAN_CODE_LIMIT : 0));
}

HeldInput& held() {
    static HeldInput instance;
    return instance;
}

bool isScanCode(int32_t scanCode) { return scanCode >= 0 && scanCode < SCAN_CODE_LIMIT; }

// One of the five buttons, alone.
bool isOneButton(int32_t button) {
    return button != 0 && (button & EVERY_BUTTON) == button && (button & (button - 1)) == 0;
}

}  // namespace

void noteHeldInput(const Event& event) {
    HeldInput& input = held();
    switch (event.kind) {
        case KEY_DOWN:
        case KEY_REPEAT:  // a repeat also tells of a key pressed before the window had focus
            if (isScanCode(event.scanCode)) input.keys.set(physicalKey(event));
            break;
        case KEY_UP:
            if (isScanCode(event.scanCode)) input.keys.reset(physicalKey(event));
            break;
        case BUTTON_DOWN:
            if (isOneButton(event.button)) input.buttons |= event.button;
            break;
        case BUTTON_UP:
            if (isOneButton(event.button)) input.buttons &= ~event.button;
            break;
        case FOCUS_LOST:
            input = HeldInput{};
            noteGamepadInput(event);
            break;
        case GAMEPAD_CONNECTED:
        case GAMEPAD_DISCONNECTED:
        case GAMEPAD_BUTTON_DOWN:
        case GAMEPAD_BUTTON_UP:
        case GAMEPAD_AXIS: noteGamepadInput(event); break;
        default: break;
    }
}

int32_t isKeyDown(int32_t scanCode) {
    if (!isScanCode(scanCode)) return 0;
    const auto key = static_cast<size_t>(scanCode);
    return held().keys.test(key) || held().keys.test(key + SCAN_CODE_LIMIT) ? -1 : 0;
}

int32_t isPointerButtonDown(int32_t button) { return isOneButton(button) && (held().buttons & button) != 0 ? -1 : 0; }

}  // namespace kst
