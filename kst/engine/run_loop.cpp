#include "kst/engine/engine.h"

namespace kst {

namespace {

// Takes at most one event: input kinds are kept for the screen, window kinds are handled
// here. Returns the kind the screen's update sees, -1 when there is none for it.
int32_t takeFrameEvent(Engine& engine, Event& event) {
    if (pollEvent(event) == 0) return -1;
    const int32_t kind = event.kind;
    if (kind < DOUBLE_CLICK || kind == HORIZONTAL_WHEEL) return kind;
    switch (kind) {
        case POINTER_ENTER:
            fire(engine.onPointerEnter);
            engine.pointerInside = -1;
            break;
        case POINTER_LEAVE:
            fire(engine.onPointerLeave);
            engine.pointerInside = 0;
            break;
        case FOCUS_GAINED: fire(engine.onFocusGained); break;
        case FOCUS_LOST: fire(engine.onFocusLost); break;
        case CLOSE_REQUEST: quit(0); break;
        default: break;  // double clicks and the vertical wheel never reach a screen
    }
    return -1;
}

void renderFrame(Engine& engine, Image& framebufferImage) {
    fire(screenAt(engine.currentScreen).onRender, framebufferImage);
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
        if (engine.redrawRequested != 0) renderFrame(engine, framebufferImage);
        fire(screenAt(engine.currentScreen).onUpdate, elapsed, frameEventKind, event);
        unlockPage(-1, -1);
        sleepMilliseconds(1, 1);
        lockPage();
    } while (engine.running != 0);
    unlockPage(-1, -1);
    // Whatever the application does before it exits, it does without a frozen window on show.
    closeWindow();
}

}  // namespace kst
