#include "kst/engine/engine.h"

namespace kst {

int32_t addScreen() {
    Engine& engine = engineState();
    engine.screens.emplace_back();
    return engine.screenCount++;
}

Screen& screenAt(int32_t index) { return engineState().screens[static_cast<size_t>(index)]; }

void switchScreenNow(int32_t index) {
    Engine& engine = engineState();
    const bool hadScreen = engine.currentScreen != -1;
    fire(screenAt(index).onEnter);
    if (hadScreen) {
        int32_t veto = 0;
        fire(screenAt(engine.currentScreen).onLeave, index, veto);
        if (veto != 0) return;
    }
    engine.currentScreen = index;
    requestRedraw();
    nudgePointer();
    if (engine.loopStarted != -1) runLoop();
}

void nudgePointer() {
    int32_t x = 0, y = 0, wheel = 0, buttons = 0, clip = 0;
    getPointer(x, y, wheel, buttons, clip);
    setPointer(x + 1, y + 1, -1, -1);
    setPointer(x - 1, y - 1, -1, -1);
}

}  // namespace kst
