#include "kst/engine/engine.h"

namespace kst {

int32_t quit(int32_t force) {
    Engine& engine = engineState();
    int32_t veto = 0;
    fire(engine.onQuitRequest, veto);
    if (force == 0 && veto != 0) return 0;
    // The screen told is the one the application knows as current: the transition's target.
    endPlayingTransition();
    if (engine.currentScreen > -1) {
        int32_t ignoredVeto = 0;
        fire(screenAt(engine.currentScreen).onLeave, -1, ignoredVeto);
    }
    fire(engine.onQuit);
    engine.running = 0;
    return -1;
}

void requestRedraw() { engineState().redrawRequested = -1; }

}  // namespace kst
