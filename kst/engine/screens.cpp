#include <cstdio>

#include "kst/engine/engine_internal.h"

namespace kst {

namespace {

[[noreturn]] void reportBadIndex(const char* call, int32_t index, const char* why) {
    char detail[112];
    std::snprintf(detail, sizeof detail, "%s(%d) %s", call, index, why);
    fatalError(ERROR_RANGE_CHECK, __LINE__, "kst/engine", detail);
}

void makeHeldImmediateSwitch(const HeldSwitch& request) { switchScreenNow(request.index); }

}  // namespace

int32_t addScreen() {
    Engine& engine = engineState();
    engine.screens.emplace_back();
    return engine.screenCount++;
}

void checkScreenIndex(const char* call, int32_t index) {
    const int32_t count = engineState().screenCount;
    if (index >= 0 && index < count) return;
    char registered[48];
    std::snprintf(registered, sizeof registered, "with %d screen%s registered", count, count == 1 ? "" : "s");
    reportBadIndex(call, index, registered);
}

void checkApplicationScreen(const char* call, int32_t index) {
    checkScreenIndex(call, index);
    // Made current by hand, the transition screen would step a transition that is not there.
    if (index == engineState().transitionScreen) reportBadIndex(call, index, "is the engine's transition screen");
}

Screen& screenAt(int32_t index) {
    checkScreenIndex("screenAt", index);
    return engineState().screens[static_cast<size_t>(index)];
}

void switchScreenNow(int32_t index) {
    checkApplicationScreen("switchScreenNow", index);
    // Without a window the loop would wait for events that never come.
    if (!windowFramebuffer()) return;
    if (holdWhileSwitching({makeHeldImmediateSwitch, index})) return;
    endPlayingTransition();
    beginSwitch();
    fire(screenAt(index).onEnter);
    finishSwitch(leaveAndMakeCurrent(index));
}

bool leaveAndMakeCurrent(int32_t index) {
    Engine& engine = engineState();
    if (engine.currentScreen != -1) {
        int32_t veto = 0;
        fire(screenAt(engine.currentScreen).onLeave, index, veto);
        if (veto != 0) return false;
    }
    engine.currentScreen = index;
    requestRedraw();
    nudgePointer();
    return true;
}

bool holdWhileSwitching(const HeldSwitch& request) {
    EngineInternals& internals = engineInternals();
    if (internals.switching == 0) return false;
    internals.heldSwitch = request;
    return true;
}

void beginSwitch() { engineInternals().switching = -1; }

// The frame loop never runs inside the handlers of a switch: a list firing around it would
// stay locked for good, and the switch would carry on with stale state once it ended.
void finishSwitch(bool made) {
    EngineInternals& internals = engineInternals();
    internals.switching = 0;
    if (!made) internals.heldSwitch = HeldSwitch{};
    if (internals.sequencing != 0) return;  // the outermost switch makes the held ones
    internals.sequencing = -1;
    while (internals.heldSwitch.make) {
        const HeldSwitch next = internals.heldSwitch;
        internals.heldSwitch = HeldSwitch{};
        next.make(next);
    }
    internals.sequencing = 0;
    if (made && engineState().loopStarted == 0) runLoop();
}

void endPlayingTransition() {
    if (engineState().transitionPlaying != 0 && engineInternals().endTransition) engineInternals().endTransition();
}

// Where the pointer already is, from what the loop saw: read from the platform before the
// first event, the position may be stale, and moving there would throw the user's pointer.
void nudgePointer() {
    if (engineInternals().pointerKnown == 0) return;
    const Engine& engine = engineState();
    setPointer(engine.pointerX + 1, engine.pointerY + 1, -1, -1);
    setPointer(engine.pointerX, engine.pointerY, -1, -1);
}

}  // namespace kst
