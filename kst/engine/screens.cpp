#include <cstdio>

#include "kst/engine/engine.h"

namespace kst {

int32_t addScreen() {
    Engine& engine = engineState();
    engine.screens.emplace_back();
    return engine.screenCount++;
}

void checkScreenIndex(const char* call, int32_t index) {
    const int32_t count = engineState().screenCount;
    if (index >= 0 && index < count) return;
    char detail[96];
    std::snprintf(detail, sizeof detail, "%s(%d) with %d screen%s registered", call, index, count,
                  count == 1 ? "" : "s");
    fatalError(ERROR_RANGE_CHECK, __LINE__, "kst/engine", detail);
}

Screen& screenAt(int32_t index) {
    checkScreenIndex("screenAt", index);
    return engineState().screens[static_cast<size_t>(index)];
}

void switchScreenNow(int32_t index) {
    checkScreenIndex("switchScreenNow", index);
    // Without a window the loop would wait for events that never come.
    if (!windowFramebuffer()) return;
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
