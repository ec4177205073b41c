#include <cstdlib>

#include "kst/animation/tween/tween.h"
#include "kst/engine/engine.h"
#include "platform/platform.h"

namespace kst {

namespace {

// Constant-initialised, so it is ready before any start-up code and outlives every tween
// destroyed at exit; its destructor leaves it empty.
constinit ActiveTweenList activeList;

int32_t positionOf(const Tween& tween) {
    for (int32_t i = 0; i < activeList.count; ++i) {
        if (activeList.tweens[i] == &tween) return i;
    }
    return -1;
}

void growActiveList() {
    const size_t slots = static_cast<size_t>(activeList.capacity) + ACTIVE_TWEEN_GROWTH;
    void* grown = std::realloc(activeList.tweens, slots * sizeof(Tween*));
    if (!grown) fatalError(ERROR_OUT_OF_MEMORY, __LINE__, "kst/animation/tween");
    activeList.tweens = static_cast<Tween**>(grown);
    activeList.capacity += ACTIVE_TWEEN_GROWTH;
}

void updateTweensOfFrame(float elapsed) {
    Event unused{};
    updateActiveTweens(elapsed, -1, unused);
}

}  // namespace

ActiveTweenList::~ActiveTweenList() {
    std::free(tweens);
    tweens = nullptr;
    count = capacity = 0;
}

const ActiveTweenList& activeTweens() { return activeList; }

int32_t addActiveTween(Tween& tween) {
    registerTweenUpdates();
    if (activeList.count == activeList.capacity) growActiveList();
    const int32_t position = activeList.count;
    activeList.tweens[position] = &tween;
    activeList.count += 1;
    tween.listIndex = position;
    return position;
}

void removeActiveTween(Tween& tween) {
    const int32_t position = positionOf(tween);
    if (position < 0) return;
    activeList.count -= 1;
    for (int32_t i = position; i < activeList.count; ++i) {
        activeList.tweens[i] = activeList.tweens[i + 1];
        activeList.tweens[i]->listIndex = i;
    }
}

// A tween that finishes leaves its place to the next one, so the position only moves on
// when the tween just updated is still there; counting the updates stops the pass before
// tweens started during it.
void updateActiveTweens(float, int32_t, Event&) {
    int32_t remaining = activeList.count;
    int32_t position = 0;
    while (remaining > 0 && position < activeList.count) {
        Tween* tween = activeList.tweens[position];
        updateTween(*tween);
        remaining -= 1;
        if (position < activeList.count && activeList.tweens[position] == tween) position += 1;
    }
}

// Once per program, from the first tween started: the engine's per-frame list advances the
// tweens whichever screen is current, screens registered at any time included.
void registerTweenUpdates() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    add(engineState().onFrame, updateTweensOfFrame);
}

}  // namespace kst
