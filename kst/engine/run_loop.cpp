#include "kst/engine/engine_internal.h"
#include "kst/engine/frame_clock.h"
#include "kst/engine/held_input.h"
#include "kst/engine/recording.h"
#include "kst/imaging/draw.h"

namespace kst {

namespace {

bool customCursorShown(const Engine& engine) { return engine.cursorVisible != 0 && engine.cursorImage; }

// Keys, the pointer's moves and buttons, the horizontal wheel, the gamepads and typed text
// reach the screen.
bool isScreenInput(int32_t kind) {
    return kind < DOUBLE_CLICK || kind == HORIZONTAL_WHEEL || (kind >= GAMEPAD_CONNECTED && kind <= GAMEPAD_AXIS) ||
           kind == TEXT_INPUT;
}

// The engine follows the pointer on every move and enter, cursor picture or not; a shown
// picture is redrawn under it. A leave carries no position: the last one stays.
void followPointer(Engine& engine, const Event& event) {
    if (customCursorShown(engine)) engine.redrawRequested = -1;
    if (event.kind == POINTER_LEAVE) return;
    engine.pointerX = event.x;
    engine.pointerY = event.y;
    engineInternals().pointerKnown = -1;
}

// Takes at most one event: input kinds are kept for the screen, window kinds are handled
// here. Returns the kind the screen's update sees, -1 when there is none for it.
int32_t takeFrameEvent(Engine& engine, Event& event) {
    if (pollEvent(event) == 0) return -1;
    noteHeldInput(event);
    recordEvent(event);
    const int32_t kind = event.kind;
    if (isScreenInput(kind)) {
        if (kind == POINTER_MOVE) followPointer(engine, event);
        return kind;
    }
    switch (kind) {
        case POINTER_ENTER:
            followPointer(engine, event);
            fire(engine.onPointerEnter);
            engine.pointerInside = -1;
            break;
        case POINTER_LEAVE:
            fire(engine.onPointerLeave);
            engine.pointerInside = 0;
            followPointer(engine, event);
            break;
        case FOCUS_GAINED: fire(engine.onFocusGained); break;
        case FOCUS_LOST: fire(engine.onFocusLost); break;
        case CLOSE_REQUEST: quit(0); break;
        default: break;  // double clicks and the vertical wheel never reach a screen
    }
    return -1;
}

// A frame that took a key or button event is shown without the cursor picture.
void renderFrame(Engine& engine, Image& framebufferImage, int32_t frameEventKind) {
    fire(screenAt(engine.currentScreen).onRender, framebufferImage);
    if ((frameEventKind == POINTER_MOVE || frameEventKind == -1) && customCursorShown(engine) &&
        engine.pointerInside == -1)
        draw(*engine.cursorImage, nullptr, engine.pointerX + engine.cursorOffsetX,
             engine.pointerY + engine.cursorOffsetY, 0, 0, 0, 0, BLEND_ALPHA);
}

}  // namespace

void runLoop() {
    Engine& engine = engineState();
    if (engine.loopStarted != 0 || engine.currentScreen < 0 || !windowFramebuffer()) return;
    Image framebufferImage;
    float elapsed = 0;
    double last = clockSeconds();
    Event event{};
    engine.loopStarted = -1;
    fire(engine.onLoopStart);
    engine.running = -1;
    lockPage();
    do {
        elapsed = static_cast<float>(clockSeconds() - last);
        last = clockSeconds();
        const int32_t frameEventKind = takeFrameEvent(engine, event);
        if (engine.redrawRequested != 0) renderFrame(engine, framebufferImage, frameEventKind);
        fire(screenAt(engine.currentScreen).onUpdate, elapsed, frameEventKind, event);
        fire(engine.onFrame, elapsed);
        unlockPage(-1, -1);
        paceFrame();
        lockPage();
    } while (engine.running != 0);
    unlockPage(-1, -1);
    // Whatever the application does before it exits, it does without a frozen window on show.
    closeWindow();
}

}  // namespace kst
