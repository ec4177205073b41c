#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>

#include "platform/common/key_codes.h"
#include "platform/common/pad_slots.h"
#include "platform/text_input.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_state.h"

namespace kst {

namespace web {

namespace {

// One wheel notch in each of the browser's delta units: pixels, lines, pages.
constexpr double NOTCH_BY_DELTA_MODE[] = {100, 3, 1};

bool isFullScreenToggle(const EmscriptenKeyboardEvent& key) {
    return std::string_view(key.code) == "Enter" && key.altKey && !key.repeat;
}

void toggleFullScreen() {
    EmscriptenFullscreenChangeEvent status{};
    emscripten_get_fullscreen_status(&status);
    if (status.isFullscreen) emscripten_exit_fullscreen();
    else emscripten_request_fullscreen(CANVAS, 0);
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* key, void*) {
    WebState& s = state();
    if (eventType == EMSCRIPTEN_EVENT_KEYDOWN && isFullScreenToggle(*key) && !(s.flags & WINDOW_NO_FULL_SCREEN_TOGGLE)) {
        toggleFullScreen();
        return EM_TRUE;
    }
    Event event = makeEvent(eventType == EMSCRIPTEN_EVENT_KEYUP ? KEY_UP : key->repeat ? KEY_REPEAT : KEY_DOWN);
    event.scanCode = setOneScanCodeOfName(key->code);
    event.extended = extendedKeyOfName(key->code);
    event.character = keyCharacter(key->code, key->key);
    queueEvent(s, event);
    // While text is typed the hidden text field needs every key, space included.
    return keyMovesPage(key->code) && !textInputActive() && !key->ctrlKey && !key->metaKey && !key->altKey;
}

// Whole notches out of the browser's travel, the rest kept for the next event; one event per
// notch, each carrying the running total.
void queueWheelNotches(WebState& s, int32_t& total, double& rest, int32_t kind, double travel) {
    rest += travel;
    const int32_t notches = static_cast<int32_t>(std::trunc(rest));
    rest -= notches;
    const int32_t step = notches > 0 ? 1 : -1;
    for (int32_t i = 0; i != notches; i += step) {
        total += step;
        Event event = makeEvent(kind);
        event.wheel = total;
        queueEvent(s, event);
    }
}

// The browser's delta grows downwards and to the right; the wheel total grows upwards and to
// the right, as on the desktop.
EM_BOOL onWheel(int, const EmscriptenWheelEvent* wheel, void*) {
    WebState& s = state();
    const double notch = NOTCH_BY_DELTA_MODE[wheel->deltaMode < 3 ? wheel->deltaMode : 0];
    queueWheelNotches(s, s.wheel, s.wheelRest, WHEEL, -wheel->deltaY / notch);
    queueWheelNotches(s, s.horizontalWheel, s.horizontalWheelRest, HORIZONTAL_WHEEL, wheel->deltaX / notch);
    return EM_TRUE;
}

EM_BOOL onFocus(int eventType, const EmscriptenFocusEvent*, void*) {
    if (eventType != EMSCRIPTEN_EVENT_FOCUS) forgetPadReports();  // the engine lets go of everything
    queueEvent(state(), makeEvent(eventType == EMSCRIPTEN_EVENT_FOCUS ? FOCUS_GAINED : FOCUS_LOST));
    return EM_FALSE;
}

}  // namespace

// Keys and focus belong to the whole page, so they reach the demo without a click into the
// canvas first; the wheel and the pointer (web_pointer.cpp) are the canvas's own. A page
// cannot be asked to close, so no close request is ever queued.
void listenForEvents() {
    const char* page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(page, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(page, nullptr, EM_TRUE, onKey);
    emscripten_set_focus_callback(page, nullptr, EM_TRUE, onFocus);
    emscripten_set_blur_callback(page, nullptr, EM_TRUE, onFocus);
    emscripten_set_wheel_callback(CANVAS, nullptr, EM_TRUE, onWheel);
    listenForPointer();
}

void stopListening() {
    emscripten_html5_remove_all_event_listeners();
    stopListeningForPointer();
}

}  // namespace web

// The frame loop polls once a frame: the pads are sampled then.
int32_t pollEvent(Event& event) {
    web::pollPads(web::state());
    return popEvent(web::state().queue, event);
}

}  // namespace kst
