// Gamepads through the browser's Gamepad API, read once a frame (the page is told of no
// change; it samples navigator.getGamepads()). Only pads in the standard mapping are
// reported: theirs are the only button and axis numbers that mean the same on every pad.

#include <emscripten.h>

#include <array>
#include <string>

#include "platform/common/pad_slots.h"
#include "platform/web/web_state.h"

namespace kst {

namespace {

constexpr int32_t BROWSER_PADS = 8;      // the slots of navigator.getGamepads() looked at
constexpr int32_t BROWSER_BUTTONS = 17;  // the standard mapping's buttons
constexpr int32_t BROWSER_AXES = 4;
constexpr int32_t RECORD = 1 + BROWSER_BUTTONS + BROWSER_AXES;

// The standard mapping's buttons 0…16 by our numbers; 6 and 7 (the triggers) are axes here.
constexpr int32_t TRIGGER = -2;
constexpr std::array<int32_t, BROWSER_BUTTONS> BUTTON_OF = {
    GAMEPAD_BUTTON_SOUTH,         GAMEPAD_BUTTON_EAST,           GAMEPAD_BUTTON_WEST,      GAMEPAD_BUTTON_NORTH,
    GAMEPAD_BUTTON_LEFT_SHOULDER, GAMEPAD_BUTTON_RIGHT_SHOULDER, TRIGGER,                  TRIGGER,
    GAMEPAD_BUTTON_BACK,          GAMEPAD_BUTTON_START,          GAMEPAD_BUTTON_LEFT_STICK, GAMEPAD_BUTTON_RIGHT_STICK,
    GAMEPAD_BUTTON_DPAD_UP,       GAMEPAD_BUTTON_DPAD_DOWN,      GAMEPAD_BUTTON_DPAD_LEFT, GAMEPAD_BUTTON_DPAD_RIGHT,
    GAMEPAD_BUTTON_GUIDE,
};

// Per browser slot: 1 when a standard pad is there, its buttons' values (0…1), its axes.
EM_JS(void, samplePads, (float* out, int32_t slots), {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (let i = 0; i < slots; ++i) {
        const at = (out >> 2) + i * 22;
        const pad = pads[i];
        const usable = pad && pad.connected && pad.mapping === 'standard';
        HEAPF32[at] = usable ? 1 : 0;
        if (!usable) continue;
        for (let b = 0; b < 17; ++b) {
            const button = pad.buttons[b];
            HEAPF32[at + 1 + b] = !button ? 0 : b === 6 || b === 7 ? button.value : button.pressed ? 1 : 0;
        }
        for (let a = 0; a < 4; ++a) HEAPF32[at + 18 + a] = a < pad.axes.length ? pad.axes[a] : 0;
    }
});

EM_JS(void, padIdentity, (int32_t slot, char* out, int32_t size), {
    const pad = navigator.getGamepads()[slot];
    stringToUTF8(pad ? pad.id : "", out, size);
});

EM_JS(int32_t, rumbleBrowserPad, (int32_t slot, double low, double high, double milliseconds), {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const actuator = pads[slot] && pads[slot].vibrationActuator;
    if (!actuator || !actuator.playEffect) return 0;
    actuator.playEffect('dual-rumble', {duration: milliseconds, strongMagnitude: low, weakMagnitude: high})
        .catch(() => {});
    return 1;
});

struct BrowserPads {
    std::array<int32_t, BROWSER_PADS> padOfSlot;  // our number, -1 when none
    std::array<float, BROWSER_PADS * RECORD> sample{};
    BrowserPads() { padOfSlot.fill(-1); }
};

BrowserPads& browserPads() {
    static BrowserPads instance;
    return instance;
}

void connectSlot(web::WebState& s, BrowserPads& pads, int32_t slot) {
    char id[256] = {};
    padIdentity(slot, id, sizeof id);
    pads.padOfSlot[slot] = connectPad(s.queue, id, id);
}

void reportSlot(web::WebState& s, int32_t pad, const float* record) {
    for (int32_t b = 0; b < BROWSER_BUTTONS; ++b) {
        if (BUTTON_OF[b] == TRIGGER)
            reportPadAxis(s.queue, pad, b == 6 ? GAMEPAD_AXIS_LEFT_TRIGGER : GAMEPAD_AXIS_RIGHT_TRIGGER, record[1 + b]);
        else
            reportPadButton(s.queue, pad, BUTTON_OF[b], record[1 + b] > 0);
    }
    for (int32_t a = 0; a < BROWSER_AXES; ++a) reportPadAxis(s.queue, pad, a, record[1 + BROWSER_BUTTONS + a]);
}

}  // namespace

namespace web {

void pollPads(WebState& s) {
    BrowserPads& pads = browserPads();
    samplePads(pads.sample.data(), BROWSER_PADS);
    for (int32_t slot = 0; slot < BROWSER_PADS; ++slot) {
        const float* record = &pads.sample[slot * RECORD];
        int32_t& pad = pads.padOfSlot[slot];
        if (record[0] == 0) {
            if (pad >= 0) disconnectPad(s.queue, pad);
            pad = -1;
            continue;
        }
        if (pad < 0) connectSlot(s, pads, slot);
        if (pad >= 0) reportSlot(s, pad, record);
    }
}

}  // namespace web

int32_t rumblePad(int32_t pad, float low, float high, float seconds) {
    if (!(seconds > 0) || !(low >= 0) || !(high >= 0)) return 0;
    const std::array<int32_t, BROWSER_PADS>& slots = browserPads().padOfSlot;
    for (int32_t slot = 0; slot < BROWSER_PADS; ++slot)
        if (slots[slot] == pad && pad >= 0)
            return rumbleBrowserPad(slot, low > 1 ? 1 : low, high > 1 ? 1 : high, seconds * 1000.0) ? -1 : 0;
    return 0;
}

// The browser maps the pads it knows itself; a page has no mapping file to add.
int32_t addPadMappings(const char*) { return 0; }

}  // namespace kst
