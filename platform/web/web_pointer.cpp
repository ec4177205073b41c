#include <emscripten.h>

#include <cstdlib>

#include "platform/common/touch.h"
#include "platform/web/web_state.h"

namespace kst {

namespace web {

namespace {

// As the desktop counts a second press: the same button within half a second, a few pixels away.
constexpr double DOUBLE_CLICK_MILLISECONDS = 500;
constexpr int32_t DOUBLE_CLICK_DISTANCE = 4;

int32_t pointerButton(int32_t browserButton) {
    switch (browserButton) {
        case 0: return BUTTON_LEFT;
        case 1: return BUTTON_MIDDLE;
        case 2: return BUTTON_RIGHT;
        case 3: return BUTTON_EXTRA1;
        case 4: return BUTTON_EXTRA2;
        default: return 0;
    }
}

void queueMove(WebState& s, int32_t x, int32_t y) {
    Event event = makeEvent(POINTER_MOVE);
    event.x = x;
    event.y = y;
    event.deltaX = x - s.pointerX;
    event.deltaY = y - s.pointerY;
    s.pointerX = x;
    s.pointerY = y;
    queueEvent(s, event);
}

bool isSecondPress(WebState& s, int32_t button, double timestamp) {
    const bool second = button == s.lastPressButton && timestamp - s.lastPressTime <= DOUBLE_CLICK_MILLISECONDS &&
                        std::abs(s.pointerX - s.lastPressX) <= DOUBLE_CLICK_DISTANCE &&
                        std::abs(s.pointerY - s.lastPressY) <= DOUBLE_CLICK_DISTANCE;
    // A third press starts counting again, as a desktop's click count of 3 is no double click.
    s.lastPressButton = second ? 0 : button;
    s.lastPressTime = timestamp;
    s.lastPressX = s.pointerX;
    s.lastPressY = s.pointerY;
    return second;
}

// The page's pointer events, for the mouse, a finger and a pen alike, in canvas pixels (the
// canvas may be shown at any size). A mouse press captures the pointer, so its moves and its
// release reach the canvas wherever they happen and no button is left pressed. Touch and pen
// make no compatibility mouse events here (only pointer events are listened to), so a tap is
// never also a click; `touch-action: none` (the page's style) keeps the finger from scrolling.
EM_JS(void, addPointerListeners, (), {
    const canvas = document.getElementById('canvas');
    const at = (e) => {
        const box = canvas.getBoundingClientRect();
        return [
            Math.floor((e.clientX - box.left) * canvas.width / box.width),
            Math.floor((e.clientY - box.top) * canvas.height / box.height)
        ];
    };
    const isMouse = (e) => e.pointerType === 'mouse';
    const BUTTON_BITS = [1, 4, 2, 8, 16];  // e.button to its bit in e.buttons
    const handlers = {
        pointerdown(e) {
            if (!isMouse(e) && !e.isPrimary) return;
            if (isMouse(e)) canvas.setPointerCapture(e.pointerId);
            const [x, y] = at(e);
            _kst_web_pointer_button(!isMouse(e), 1, e.button, x, y, e.buttons, e.timeStamp);
        },
        pointermove(e) {
            if (!isMouse(e) && !e.isPrimary) return;
            const [x, y] = at(e);
            _kst_web_pointer_move(!isMouse(e), x, y, e.buttons);
            // A second mouse button pressed or released while another is held: a move that says so.
            if (e.button >= 0 && e.button < 5) {
                const down = (e.buttons & BUTTON_BITS[e.button]) ? 1 : 0;
                _kst_web_pointer_button(0, down, e.button, x, y, e.buttons, e.timeStamp);
            }
        },
        pointerup(e) {
            if (!isMouse(e) && !e.isPrimary) return;
            const [x, y] = at(e);
            _kst_web_pointer_button(!isMouse(e), 0, e.button, x, y, e.buttons, e.timeStamp);
            if (!isMouse(e)) _kst_web_touch_lifted(0);
        },
        pointercancel(e) {
            if (!isMouse(e) && e.isPrimary) _kst_web_touch_lifted(1);
        },
        pointerenter(e) {
            if (!isMouse(e)) return;
            const [x, y] = at(e);
            _kst_web_mouse_enter(x, y);
        },
        // A pen that stops hovering goes away as a lifted finger does.
        pointerleave(e) {
            if (isMouse(e)) _kst_web_mouse_leave();
            else if (e.isPrimary) _kst_web_touch_lifted(0);
        },
    };
    for (const type in handlers) canvas.addEventListener(type, handlers[type]);
    Module.kestrunePointerListeners = handlers;
});

EM_JS(void, removePointerListeners, (), {
    const handlers = Module.kestrunePointerListeners;
    if (!handlers) return;
    const canvas = document.getElementById('canvas');
    for (const type in handlers) canvas.removeEventListener(type, handlers[type]);
    Module.kestrunePointerListeners = null;
});

}  // namespace

void listenForPointer() { addPointerListeners(); }
void stopListeningForPointer() { removePointerListeners(); }

}  // namespace web

// Called by the page's pointer listeners; `touch` is 1 for a finger or a pen.
extern "C" {

// A finger is no mouse: it never enters the canvas, so the engine draws no cursor picture
// under it, but its moves still reach the screens' hover tests. A mouse still over the
// canvas when a finger lands leaves it first.
EMSCRIPTEN_KEEPALIVE void kst_web_pointer_move(int32_t touch, int32_t x, int32_t y, int32_t buttons) {
    web::WebState& s = web::state();
    if (touch && s.mouseInside) {
        s.mouseInside = false;
        web::queueEvent(s, web::makeEvent(POINTER_LEAVE));
    }
    s.buttons = buttons;
    web::queueMove(s, x, y);
}

EMSCRIPTEN_KEEPALIVE void kst_web_pointer_button(int32_t touch, int32_t down, int32_t browserButton, int32_t x,
                                                 int32_t y, int32_t buttons, double timestamp) {
    web::WebState& s = web::state();
    const int32_t button = web::pointerButton(browserButton);
    if (button == 0) return;
    // The press lands where the pointer is: a finger has no move before it.
    if (touch || x != s.pointerX || y != s.pointerY) kst_web_pointer_move(touch, x, y, buttons);
    s.buttons = buttons;
    Event event = web::makeEvent(down ? BUTTON_DOWN : BUTTON_UP);
    event.button = button;
    web::queueEvent(s, event);
    if (down && web::isSecondPress(s, button, timestamp)) {
        event.kind = DOUBLE_CLICK;
        web::queueEvent(s, event);
    }
}

// After the finger lifts, the pointer is away from everything, so nothing stays lit. A touch
// the browser took over (a cancelled one) is released there too, and so switches nothing.
EMSCRIPTEN_KEEPALIVE void kst_web_touch_lifted(int32_t cancelled) {
    web::WebState& s = web::state();
    web::queueMove(s, AWAY_FROM_WINDOW, AWAY_FROM_WINDOW);
    if (cancelled) {
        Event event = web::makeEvent(BUTTON_UP);
        event.button = BUTTON_LEFT;
        web::queueEvent(s, event);
    }
    s.buttons = 0;
}

EMSCRIPTEN_KEEPALIVE void kst_web_mouse_enter(int32_t x, int32_t y) {
    web::WebState& s = web::state();
    s.mouseInside = true;
    Event event = web::makeEvent(POINTER_ENTER);
    event.x = x;
    event.y = y;
    s.pointerX = x;
    s.pointerY = y;
    web::queueEvent(s, event);
}

EMSCRIPTEN_KEEPALIVE void kst_web_mouse_leave() {
    web::WebState& s = web::state();
    s.mouseInside = false;
    web::queueEvent(s, web::makeEvent(POINTER_LEAVE));
}

}  // extern "C"

namespace {

EM_JS(void, showSystemPointer, (int32_t visible), {
    document.getElementById('canvas').style.cursor = visible ? 'auto' : 'none';
});

}  // namespace

void getPointer(int32_t& x, int32_t& y, int32_t& wheel, int32_t& buttons, int32_t& clip) {
    const web::WebState& s = web::state();
    x = s.pointerX;
    y = s.pointerY;
    wheel = s.wheel;
    buttons = s.buttons;
    clip = 0;
}

// A page cannot move the system pointer. A requested move still queues a pointer-move event,
// at the pointer's real position, so whoever asked for the move (a screen switch nudging the
// pointer to refresh hover states) hears where the pointer is.
void setPointer(int32_t x, int32_t y, int32_t visible, int32_t /*clip*/) {
    web::WebState& s = web::state();
    if (visible != -1) showSystemPointer(visible != 0);
    if (!s.framebuffer || (x == -1 && y == -1)) return;
    Event event = web::makeEvent(POINTER_MOVE);
    event.x = s.pointerX;
    event.y = s.pointerY;
    web::queueEvent(s, event);
}

}  // namespace kst
