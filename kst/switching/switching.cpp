/*
 * Changes the current screen, either at once or by making a hidden screen current that plays a
 * transition between two pictures. switchScreen renders both pictures, records the target and
 * cursor state in the engine, and begins the transition. The hidden screen's update then steps it
 * until it ends, when handOverToTarget releases the pictures and makes the recorded target
 * current.
 */
#include "kst/switching/switching.h"

#include "kst/animation/transition/transition.h"

namespace kst {

namespace {

constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

// The transition screen exists before any application code registers its own screens.
struct TransitionScreenHook {
    TransitionScreenHook() { add(engineState().onInit, registerTransitionScreen); }
};
const TransitionScreenHook transitionScreenHook;

// With no current screen the index is -1, so the first test keeps a negative, unregistered
// transition index from matching it.
bool transitionPlaying(const Engine& engine) {
    return engine.transitionScreen >= 0 && engine.currentScreen == engine.transitionScreen;
}

// What the transition screen does once the transition has ended.
void handOverToTarget() {
    Engine& engine = engineState();
    release(outgoingImage());
    release(incomingImage());
    engine.cursorVisible = engine.savedCursorVisible;
    nudgePointer();  // the queued moves bring the cursor position up to date
    engine.currentScreen = engine.transitionTarget;
    requestRedraw();
}

void makeBlackPicture(Image& image, const Engine& engine) {
    create(image, engine.windowWidth, engine.windowHeight, OPAQUE_BLACK, 32);
}

}  // namespace

void switchScreen(int32_t index, int32_t kind, int32_t direction, int32_t easing, float duration) {
    checkScreenIndex("switchScreen", index);
    Engine& engine = engineState();
    // This must come before the cursor is saved below: otherwise the hidden state, 0, would be
    // saved and later restored.
    if (transitionPlaying(engine)) {
        abandonRunningTransition();
        handOverToTarget();
    }
    if (kind == TRANSITION_NONE || engine.transitionScreen < 0) {
        switchScreenNow(index);
        return;
    }
    const bool hadScreen = engine.currentScreen != -1;
    fire(screenAt(index).onEnter);
    // Without a current screen nothing renders into this picture, so the first transition starts
    // from plain black.
    makeBlackPicture(outgoingImage(), engine);
    makeBlackPicture(incomingImage(), engine);
    if (hadScreen) {
        const int32_t leaving = engine.currentScreen;
        fire(screenAt(leaving).onRender, outgoingImage());
        // Stays 0, letting the switch go on, unless an onLeave handler changes it.
        int32_t veto = 0;
        fire(screenAt(leaving).onLeave, index, veto);
        if (veto != 0) return;
    }
    fire(screenAt(index).onRender, incomingImage());
    engine.transitionTarget = index;
    engine.savedCursorVisible = engine.cursorVisible;
    engine.cursorVisible = 0;  // neither drawn nor following the pointer while the transition plays
    beginTransition(kind, direction, easing, duration);
    engine.currentScreen = engine.transitionScreen;
    // Comes last because runLoop returns only once the loop has ended.
    if (engine.loopStarted == 0) runLoop();
}

void registerTransitionScreen() {
    Engine& engine = engineState();
    engine.transitionScreen = addScreen();
    Screen& screen = screenAt(engine.transitionScreen);
    add(screen.onUpdate, transitionScreenUpdate);
    add(screen.onRender, transitionScreenRender);
}

void transitionScreenUpdate(float, int32_t, Event&) {
    // Drawing needs both pictures, so they are released only once the step reports the end.
    if (stepRunningTransition()) handOverToTarget();
}

void transitionScreenRender(Image& target) { drawRunningTransition(target); }

}  // namespace kst
