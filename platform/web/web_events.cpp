#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>

#include "platform/common/key_codes.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_state.h"

namespace kst {

namespace web {

namespace {

// As the desktop counts a second press: the same button within half a second, a few pixels away.
constexpr double DOUBLE_CLICK_MILLISECONDS = 500;
constexpr int32_t DOUBLE_CLICK_DISTANCE = 4;

// One wheel notch in each of the browser's delta units: pixels, lines, pages.
constexpr double NOTCH_BY_DELTA_MODE[] = {100, 3, 1};

Event makeEvent(int32_t kind) {
    Event event{};
    event.kind = kind;
    return event;
}

int32_t pointerButton(unsigned short button) {
    switch (button) {
        case 0: return BUTTON_LEFT;
        case 1: return BUTTON_MIDDLE;
        case 2: return BUTTON_RIGHT;
        case 3: return BUTTON_EXTRA1;
        case 4: return BUTTON_EXTRA2;
        default: return 0;
    }
}

// Canvas pixels of a position on the canvas, which the page may show at another size.
void canvasPosition(const EmscriptenMouseEvent& mouse, int32_t& x, int32_t& y) {
    const WebState& s = state();
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    const ImageBuffer* frame = s.framebuffer;
    const double scaleX = cssWidth > 0 && frame ? frame->width / cssWidth : 1;
    const double scaleY = cssHeight > 0 && frame ? frame->height / cssHeight : 1;
    x = static_cast<int32_t>(std::floor(mouse.targetX * scaleX));
    y = static_cast<int32_t>(std::floor(mouse.targetY * scaleY));
}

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
    event.character = keyCharacter(key->code, key->key);
    pushEvent(s.queue, event);
    return keyMovesPage(key->code) && !key->ctrlKey && !key->metaKey && !key->altKey;
}

EM_BOOL onPointerMove(int, const EmscriptenMouseEvent* mouse, void*) {
    WebState& s = state();
    Event event = makeEvent(POINTER_MOVE);
    canvasPosition(*mouse, event.x, event.y);
    event.deltaX = event.x - s.pointerX;
    event.deltaY = event.y - s.pointerY;
    s.pointerX = event.x;
    s.pointerY = event.y;
    s.buttons = mouse->buttons;
    pushEvent(s.queue, event);
    return EM_FALSE;
}

bool isSecondPress(WebState& s, int32_t button, const EmscriptenMouseEvent& mouse) {
    const bool second = button == s.lastPressButton &&
                        mouse.timestamp - s.lastPressTime <= DOUBLE_CLICK_MILLISECONDS &&
                        std::abs(s.pointerX - s.lastPressX) <= DOUBLE_CLICK_DISTANCE &&
                        std::abs(s.pointerY - s.lastPressY) <= DOUBLE_CLICK_DISTANCE;
    // A third press starts counting again, as a desktop's click count of 3 is no double click.
    s.lastPressButton = second ? 0 : button;
    s.lastPressTime = mouse.timestamp;
    s.lastPressX = s.pointerX;
    s.lastPressY = s.pointerY;
    return second;
}

EM_BOOL onButton(int eventType, const EmscriptenMouseEvent* mouse, void*) {
    WebState& s = state();
    const int32_t button = pointerButton(mouse->button);
    s.buttons = mouse->buttons;
    if (button == 0) return EM_FALSE;
    canvasPosition(*mouse, s.pointerX, s.pointerY);
    const bool down = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN;
    Event event = makeEvent(down ? BUTTON_DOWN : BUTTON_UP);
    event.button = button;
    pushEvent(s.queue, event);
    if (down && isSecondPress(s, button, *mouse)) {
        event.kind = DOUBLE_CLICK;
        pushEvent(s.queue, event);
    }
    return EM_FALSE;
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
        pushEvent(s.queue, event);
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

EM_BOOL onEnterOrLeave(int eventType, const EmscriptenMouseEvent* mouse, void*) {
    WebState& s = state();
    if (eventType == EMSCRIPTEN_EVENT_MOUSELEAVE) {
        pushEvent(s.queue, makeEvent(POINTER_LEAVE));
        return EM_FALSE;
    }
    Event event = makeEvent(POINTER_ENTER);
    canvasPosition(*mouse, event.x, event.y);
    s.pointerX = event.x;
    s.pointerY = event.y;
    pushEvent(s.queue, event);
    return EM_FALSE;
}

EM_BOOL onFocus(int eventType, const EmscriptenFocusEvent*, void*) {
    pushEvent(state().queue, makeEvent(eventType == EMSCRIPTEN_EVENT_FOCUS ? FOCUS_GAINED : FOCUS_LOST));
    return EM_FALSE;
}

}  // namespace

// Keys and focus belong to the whole page, so they reach the demo without a click into the
// canvas first; pointer events are the canvas's own. A page cannot be asked to close, so no
// close request is ever queued.
void listenForEvents() {
    const char* page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(page, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(page, nullptr, EM_TRUE, onKey);
    emscripten_set_focus_callback(page, nullptr, EM_TRUE, onFocus);
    emscripten_set_blur_callback(page, nullptr, EM_TRUE, onFocus);
    emscripten_set_mousemove_callback(CANVAS, nullptr, EM_TRUE, onPointerMove);
    emscripten_set_mousedown_callback(CANVAS, nullptr, EM_TRUE, onButton);
    emscripten_set_mouseup_callback(CANVAS, nullptr, EM_TRUE, onButton);
    emscripten_set_mouseenter_callback(CANVAS, nullptr, EM_TRUE, onEnterOrLeave);
    emscripten_set_mouseleave_callback(CANVAS, nullptr, EM_TRUE, onEnterOrLeave);
    emscripten_set_wheel_callback(CANVAS, nullptr, EM_TRUE, onWheel);
}

}  // namespace web

int32_t pollEvent(Event& event) { return popEvent(web::state().queue, event); }

}  // namespace kst
