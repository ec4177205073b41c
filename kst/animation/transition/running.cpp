/*
 * Runs one screen transition at a time between an outgoing and an incoming picture. Beginning one
 * picks a row of prepare, step and draw functions by kind; later steps and draws go through that
 * row until a step reports the end. All of them share a single static state, which owns the tween.
 * The step doesn't advance the tween: the engine's per-frame tween list does, and the step only
 * checks whether it has finished.
 */
#include "kst/animation/transition/running_state.h"
#include "kst/engine/engine.h"

namespace kst {

namespace transition {

namespace {

// Every kind animates with its tween, so every kind steps the same way.
bool stepKindTween() {
    // Requested before the finish check, so the step that ends the transition also asks for a
    // redraw.
    requestRedraw();
    RunningTransition& state = running();
    if (state.tween && isTweenFinished(*state.tween) == 0) return false;
    state.tween.reset();
    return true;
}

// A kind outside 1…8 has nothing to animate. Left without a working step it would keep the
// engine on the transition screen for good, so it shows the incoming picture for one frame
// and ends at its first step.
void prepareNothing(int32_t, float) {}

void drawIncoming(Image& target) { copyAt(incomingImage(), target, 0, 0); }

// Indexed directly by kind, so the row order must follow the ids; row 0 is the fallback.
const TransitionOperations KIND_OPERATIONS[] = {
    {prepareNothing, stepKindTween, drawIncoming},
    {prepareFade, stepKindTween, drawFade},
    {prepareSlideIn, stepKindTween, drawSlideIn},
    {prepareSlideOut, stepKindTween, drawSlideOut},
    {preparePush, stepKindTween, drawPush},
    {prepareZoomIn, stepKindTween, drawZoomIn},
    {prepareZoomOut, stepKindTween, drawZoomOut},
    {prepareInterleavedRows, stepKindTween, drawInterleavedRows},
    {prepareInterleavedColumns, stepKindTween, drawInterleavedColumns},
};

}  // namespace

RunningTransition& running() {
    static RunningTransition state;
    return state;
}

// Replacing the tween destroys the former one, whose destructor takes it off the active list.
Tween& newKindTween(int32_t count, int32_t easing) {
    RunningTransition& state = running();
    state.tween = std::make_unique<Tween>();
    initTweenById(*state.tween, count, easing);
    return *state.tween;
}

// Needs newKindTween first, with the start values already set, because starting copies them into
// the current ones. A negative duration counts as 0.
void startKindTween(float duration) { startTween(*running().tween, static_cast<double>(duration)); }

const double* kindValues() {
    const RunningTransition& state = running();
    return state.tween ? state.tween->values : nullptr;
}

}  // namespace transition

using namespace transition;

Image& outgoingImage() {
    static Image image;
    return image;
}

Image& incomingImage() {
    static Image image;
    return image;
}

const TransitionOperations& transitionOperations(int32_t kind) {
    if (kind < TRANSITION_FADE || kind > TRANSITION_INTERLEAVED_COLUMNS) return KIND_OPERATIONS[0];
    return KIND_OPERATIONS[kind];
}

void beginTransition(int32_t kind, int32_t direction, int32_t easing, float duration) {
    // Must come first: kind 0 creates no tween, so a leftover one would delay its end.
    abandonRunningTransition();
    RunningTransition& state = running();
    state.direction = direction;
    const TransitionOperations& operations = transitionOperations(kind);
    operations.prepare(easing, duration);
    state.operations = &operations;
}

bool stepRunningTransition() {
    RunningTransition& state = running();
    // With nothing running, the answer is "ended".
    if (!state.operations) return true;
    const bool ended = state.operations->step();
    if (ended) state.operations = nullptr;
    return ended;
}

void drawRunningTransition(Image& target) {
    const RunningTransition& state = running();
    if (state.operations) state.operations->draw(target);
}

void abandonRunningTransition() {
    RunningTransition& state = running();
    state.tween.reset();
    state.operations = nullptr;
}

int32_t transitionDirection() { return running().direction; }

Tween* transitionTween() { return running().tween.get(); }

int32_t transitionStripCount() { return running().stripCount; }

}  // namespace kst
