// Fingers on a touch screen as the pointer, the way the web page takes them (platform/common/
// touch.h): the first finger down is the pointer until it lifts; other fingers meanwhile are
// not heard. SDL's own mouse events made from touches are turned off, so a tap is never also
// a click. A trackpad that moves the system pointer (a relative one) is left to the mouse
// events it makes.

#include <cstdlib>

#include "platform/common/touch.h"
#include "platform/sdl/sdl_state.h"

namespace kst::sdl {

namespace {

// As the desktop counts a second press: within half a second, a few pixels away.
constexpr Uint32 DOUBLE_TAP_MILLISECONDS = 500;
constexpr int32_t DOUBLE_TAP_DISTANCE = 4;

Event makeEvent(int32_t kind) {
    Event event{};
    event.kind = kind;
    return event;
}

void queueMove(SdlState& s, int32_t x, int32_t y) {
    Event event = makeEvent(POINTER_MOVE);
    event.x = x;
    event.y = y;
    event.deltaX = x - s.touch.x;
    event.deltaY = y - s.touch.y;
    s.touch.x = x;
    s.touch.y = y;
    pushEvent(s.queue, event);
}

void queueButton(SdlState& s, int32_t kind) {
    Event event = makeEvent(kind);
    event.button = BUTTON_LEFT;
    pushEvent(s.queue, event);
}

// The framebuffer pixel under a finger, whose place SDL gives as parts of the window's size.
void fingerPixel(const SDL_TouchFingerEvent& finger, int32_t& x, int32_t& y) {
    int width = 0, height = 0;
    SDL_GetWindowSize(state().window, &width, &height);
    windowToFramebuffer(static_cast<int32_t>(finger.x * width), static_cast<int32_t>(finger.y * height), x, y);
}

bool isSecondTap(SdlState& s, Uint32 timestamp) {
    TouchState& t = s.touch;
    const bool second = t.tapped && timestamp - t.lastTapTime <= DOUBLE_TAP_MILLISECONDS &&
                        std::abs(t.x - t.lastTapX) <= DOUBLE_TAP_DISTANCE &&
                        std::abs(t.y - t.lastTapY) <= DOUBLE_TAP_DISTANCE;
    t.tapped = !second;  // a third tap starts counting again
    t.lastTapTime = timestamp;
    t.lastTapX = t.x;
    t.lastTapY = t.y;
    return second;
}

void fingerDown(SdlState& s, const SDL_TouchFingerEvent& finger) {
    if (s.touch.down) return;
    s.touch.down = true;
    s.touch.finger = finger.fingerId;
    if (s.mouseInside) {  // a mouse still over the window leaves it first
        s.mouseInside = false;
        pushEvent(s.queue, makeEvent(POINTER_LEAVE));
    }
    int32_t x = 0, y = 0;
    fingerPixel(finger, x, y);
    queueMove(s, x, y);
    queueButton(s, BUTTON_DOWN);
    if (isSecondTap(s, finger.timestamp)) queueButton(s, DOUBLE_CLICK);
}

void fingerMoved(SdlState& s, const SDL_TouchFingerEvent& finger) {
    if (!s.touch.down || finger.fingerId != s.touch.finger) return;
    int32_t x = 0, y = 0;
    fingerPixel(finger, x, y);
    queueMove(s, x, y);
}

void fingerUp(SdlState& s, const SDL_TouchFingerEvent& finger) {
    if (!s.touch.down || finger.fingerId != s.touch.finger) return;
    s.touch.down = false;
    int32_t x = 0, y = 0;
    fingerPixel(finger, x, y);
    if (x != s.touch.x || y != s.touch.y) queueMove(s, x, y);
    queueButton(s, BUTTON_UP);
    queueMove(s, AWAY_FROM_WINDOW, AWAY_FROM_WINDOW);
}

}  // namespace

void listenForTouch() { SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); }

void queueTouch(SdlState& s, const SDL_Event& e) {
    if (!s.window || SDL_GetTouchDeviceType(e.tfinger.touchId) == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE) return;
    switch (e.type) {
        case SDL_FINGERDOWN: fingerDown(s, e.tfinger); break;
        case SDL_FINGERMOTION: fingerMoved(s, e.tfinger); break;
        case SDL_FINGERUP: fingerUp(s, e.tfinger); break;
        default: break;
    }
}

}  // namespace kst::sdl
