/*
 * Turns SDL's pending events into engine events. Each pollEvent call first drains SDL into the
 * queue held in the shared SdlState, then takes one event from that queue. On the way queueEvent
 * sorts by type: keys, mouse and window events are translated here, while pads, touches and text
 * go to their own units. One SDL event may give several engine events or none, as some only mark
 * the shown frame stale, refit it or switch full screen.
 */
#include "platform/common/key_codes.h"
#include "platform/common/pad_slots.h"
#include "platform/sdl/sdl_state.h"

namespace kst {

namespace sdl {

namespace {

Event makeEvent(int32_t kind) {
    Event event{};
    event.kind = kind;
    return event;
}

int32_t pointerButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return BUTTON_LEFT;
        case SDL_BUTTON_RIGHT: return BUTTON_RIGHT;
        case SDL_BUTTON_MIDDLE: return BUTTON_MIDDLE;
        case SDL_BUTTON_X1: return BUTTON_EXTRA1;
        case SDL_BUTTON_X2: return BUTTON_EXTRA2;
        default: return 0;
    }
}

// Either Alt key counts, but the keypad's Enter has another scancode and does not. Repeats are
// left out, or holding the keys would flip the window back and forth.
bool isFullScreenToggle(const SDL_KeyboardEvent& key) {
    return key.keysym.scancode == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT) && !key.repeat;
}

void queueKey(SdlState& s, const SDL_KeyboardEvent& key) {
    if (key.type == SDL_KEYDOWN && isFullScreenToggle(key) && !(s.flags & WINDOW_NO_FULL_SCREEN_TOGGLE)) {
        toggleFullScreen();
        return;
    }
    Event event = makeEvent(key.type == SDL_KEYUP ? KEY_UP : key.repeat ? KEY_REPEAT : KEY_DOWN);
    // A key without a set-1 code is still queued, with scan code 0.
    event.scanCode = setOneScanCode(key.keysym.scancode);
    event.extended = extendedKeyOfUsage(key.keysym.scancode);
    event.character = keyCharacter(key.keysym.sym, key.keysym.mod);
    pushEvent(s.queue, event);
}

void queueButton(SdlState& s, const SDL_MouseButtonEvent& press) {
    const int32_t button = pointerButton(press.button);
    // Buttons the engine has no number for are dropped, press and release alike.
    if (button == 0) return;
    Event event = makeEvent(press.type == SDL_MOUSEBUTTONDOWN ? BUTTON_DOWN : BUTTON_UP);
    event.button = button;
    pushEvent(s.queue, event);
    // The double click follows its own BUTTON_DOWN. The count must be exactly 2, so a third quick
    // click is a plain press, and the type is tested because releases carry a click count too.
    if (press.type == SDL_MOUSEBUTTONDOWN && press.clicks == 2) {
        event.kind = DOUBLE_CLICK;
        pushEvent(s.queue, event);
    }
}

// One event per notch, each carrying the running total.
void queueWheelNotches(SdlState& s, int32_t& total, int32_t kind, int32_t notches) {
    // The loop walks from 0 towards the sign of the notches: with a total of 5 and -2 notches, the
    // events carry 4 and 3. Zero notches queue nothing, so an axis that did not turn stays silent.
    const int32_t step = notches > 0 ? 1 : -1;
    for (int32_t i = 0; i != notches; i += step) {
        total += step;
        Event event = makeEvent(kind);
        event.wheel = total;
        pushEvent(s.queue, event);
    }
}

void queueWheel(SdlState& s, const SDL_MouseWheelEvent& wheel) {
    // With natural scrolling SDL gives reversed values; the sign change undoes that.
    const int32_t flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    queueWheelNotches(s, s.wheel, WHEEL, wheel.y * flip);
    queueWheelNotches(s, s.horizontalWheel, HORIZONTAL_WHEEL, wheel.x * flip);
}

void queueWindowEvent(SdlState& s, const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_ENTER: {
            Event event = makeEvent(POINTER_ENTER);
            // SDL's enter event has no position, so the mouse is asked for it.
            int windowX = 0, windowY = 0;
            SDL_GetMouseState(&windowX, &windowY);
            windowToFramebuffer(windowX, windowY, event.x, event.y);
            // Read when a finger goes down, which sends the mouse's POINTER_LEAVE first if it is
            // still inside.
            s.mouseInside = true;
            pushEvent(s.queue, event);
            break;
        }
        case SDL_WINDOWEVENT_LEAVE:
            s.mouseInside = false;
            pushEvent(s.queue, makeEvent(POINTER_LEAVE));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: pushEvent(s.queue, makeEvent(FOCUS_GAINED)); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            pushEvent(s.queue, makeEvent(FOCUS_LOST));
            forgetPadReports();  // the engine lets go of everything; held pads report afresh
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED: s.shown.stale = true; break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: fitFrameToWindow(); break;
        default: break;
    }
}

// Window positions become framebuffer pixels, and the movement the difference between the
// pixels under the previous and the present position, so it adds up to the way travelled.
void queueMotion(SdlState& s, const SDL_MouseMotionEvent& motion) {
    Event event = makeEvent(POINTER_MOVE);
    int32_t previousX = 0, previousY = 0;
    windowToFramebuffer(motion.x, motion.y, event.x, event.y);
    // With a frame shown at 3× from the window's corner, moving from 9 to 12 in steps of one gives
    // deltas 0, 0 and 1; scaling each step by itself would round every one to 0.
    windowToFramebuffer(motion.x - motion.xrel, motion.y - motion.yrel, previousX, previousY);
    event.deltaX = event.x - previousX;
    event.deltaY = event.y - previousY;
    pushEvent(s.queue, event);
}

void queueEvent(SdlState& s, const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: queueKey(s, e.key); break;
        case SDL_MOUSEMOTION: queueMotion(s, e.motion); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: queueButton(s, e.button); break;
        case SDL_MOUSEWHEEL: queueWheel(s, e.wheel); break;
        case SDL_WINDOWEVENT: queueWindowEvent(s, e.window); break;
        case SDL_QUIT: pushEvent(s.queue, makeEvent(CLOSE_REQUEST)); break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: queuePadEvent(s, e); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: queueTouch(s, e); break;
        case SDL_TEXTINPUT: queueTextInput(s, e.text); break;
        case SDL_TEXTEDITING: noteComposition(s, e.edit.text); break;
        // The renderer lost what it showed (its targets) or everything it held (its device):
        // the next frame goes up whether or not it changed.
        case SDL_RENDER_TARGETS_RESET: s.shown.stale = true; break;
        case SDL_RENDER_DEVICE_RESET: recreateTexture(); break;
        default: break;
    }
}

}  // namespace

void pumpEvents() {
    SdlState& s = state();
    SDL_Event e;
    while (SDL_PollEvent(&e)) queueEvent(s, e);
}

}  // namespace sdl

int32_t pollEvent(Event& event) {
    // Pumping comes first, so new input joins behind older events still queued and the order of
    // arrival holds.
    sdl::pumpEvents();
    return popEvent(sdl::state().queue, event);
}

}  // namespace kst
