#include "kst/engine/engine_internal.h"

namespace kst {

namespace {

// A switch asked for from this onLeave is dropped: the program is ending, and made at once
// the switch would fire the very list that is calling it.
void tellCurrentScreen(const Engine& engine) {
    EngineInternals& internals = engineInternals();
    const int32_t wasSwitching = internals.switching;
    const HeldSwitch wasHeld = internals.heldSwitch;
    internals.switching = -1;
    int32_t ignoredVeto = 0;
    fire(screenAt(engine.currentScreen).onLeave, -1, ignoredVeto);
    internals.switching = wasSwitching;
    internals.heldSwitch = wasHeld;
}

}  // namespace

int32_t quit(int32_t force) {
    Engine& engine = engineState();
    int32_t veto = 0;
    fire(engine.onQuitRequest, veto);
    if (force == 0 && veto != 0) return 0;
    // The screen told is the one the application knows as current: the transition's target.
    endPlayingTransition();
    if (engine.currentScreen > -1) tellCurrentScreen(engine);
    fire(engine.onQuit);
    engine.running = 0;
    return -1;
}

void requestRedraw() { engineState().redrawRequested = -1; }

}  // namespace kst
