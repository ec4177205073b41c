#include "kst/transition/switching/switching.h"

#include "kst/engine/engine_internal.h"
#include "kst/transition/kinds/transition_internal.h"
#include "kst/transition/switching/switching_internal.h"

namespace kst {

namespace {

constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

// The transition screen exists before any application code registers its own screens.
struct TransitionScreenHook {
    TransitionScreenHook() { add(engineState().onInit, registerTransitionScreen); }
};
const TransitionScreenHook transitionScreenHook;

void releasePictures() {
    release(outgoingImage());
    release(incomingImage());
}

// What the transition screen does once the transition has ended.
void handOverToTarget() {
    Engine& engine = engineState();
    engine.transitionPlaying = 0;
    releasePictures();
    restoreCursorVisible(transitionSwitchState().savedCursorVisible);
    nudgePointer();  // the new screen gets pointer moves in its first frames
    engine.currentScreen = engine.transitionTarget;
    requestRedraw();
}

void endTransitionNow() {
    abandonRunningTransition();
    handOverToTarget();
}

// Both pictures window-sized and opaque black, or neither: a picture without pixels would
// stand for the window, and the screens would draw onto it in the middle of a switch.
bool makeBlackPictures(const Engine& engine) {
    const bool made = create(outgoingImage(), engine.windowWidth, engine.windowHeight, OPAQUE_BLACK, 32) != 0 &&
                      create(incomingImage(), engine.windowWidth, engine.windowHeight, OPAQUE_BLACK, 32) != 0;
    if (!made) releasePictures();
    return made;
}

// After the target's onEnter; false when the screen being left vetoed.
bool switchThroughTransition(int32_t index, int32_t kind, int32_t direction, int32_t easing, float duration) {
    Engine& engine = engineState();
    if (!makeBlackPictures(engine)) return leaveAndMakeCurrent(index);
    if (engine.currentScreen != -1) {
        const int32_t leaving = engine.currentScreen;
        fire(screenAt(leaving).onRender, outgoingImage());
        int32_t veto = 0;
        fire(screenAt(leaving).onLeave, index, veto);
        if (veto != 0) return false;
    }
    fire(screenAt(index).onRender, incomingImage());
    engine.transitionTarget = index;
    transitionSwitchState().savedCursorVisible = engine.cursorVisible;
    engine.cursorVisible = 0;  // not drawn while the transition plays
    beginTransition(kind, direction, easing, duration);
    engine.currentScreen = engine.transitionScreen;
    engine.transitionPlaying = -1;
    return true;
}

void makeHeldSwitch(const HeldSwitch& request) {
    switchScreen(request.index, request.kind, request.direction, request.easing, request.duration);
}

}  // namespace

TransitionSwitchState& transitionSwitchState() {
    static TransitionSwitchState state;
    return state;
}

void switchScreen(int32_t index, int32_t kind, int32_t direction, int32_t easing, float duration) {
    checkApplicationScreen("switchScreen", index);
    Engine& engine = engineState();
    if (kind == TRANSITION_NONE || engine.transitionScreen < 0) {
        switchScreenNow(index);
        return;
    }
    if (!windowFramebuffer()) return;
    if (holdWhileSwitching({makeHeldSwitch, index, kind, direction, easing, duration})) return;
    endPlayingTransition();
    beginSwitch();
    fire(screenAt(index).onEnter);
    finishSwitch(switchThroughTransition(index, kind, direction, easing, duration));
}

void registerTransitionScreen() {
    Engine& engine = engineState();
    engine.transitionScreen = addScreen();
    engineInternals().endTransition = endTransitionNow;
    Screen& screen = screenAt(engine.transitionScreen);
    add(screen.onUpdate, transitionScreenUpdate);
    add(screen.onRender, transitionScreenRender);
}

// A step that switched screens itself has ended this transition already (and may have begun
// another): only a transition still playing hands over.
void transitionScreenUpdate(float, int32_t, Event&) {
    if (stepRunningTransition() && engineState().transitionPlaying != 0) handOverToTarget();
}

void transitionScreenRender(Image& target) { drawRunningTransition(target); }

}  // namespace kst
