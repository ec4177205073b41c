#include "kst/transition/kinds/running_state.h"
#include "kst/engine/engine.h"

namespace kst {

namespace transition {

namespace {

// A kind nobody registered has nothing to animate. Left without a working step it would keep
// the engine on the transition screen for good, so it shows the incoming picture for one
// frame and ends at its first step.
void prepareNothing(int32_t, float) {}

void drawIncoming(Image& target) { copyAt(incomingImage(), target, 0, 0); }

constexpr TransitionOperations UNREGISTERED_KIND = {prepareNothing, stepKindTween, drawIncoming};

// The registered kinds by id; entry 0 (TRANSITION_NONE) is never registered. The table has a
// fixed size, so the running transition's pointer into it stays valid whatever is registered
// while it plays.
struct KindTable {
    TransitionOperations kinds[TRANSITION_KIND_LIMIT] = {};
    int32_t last = TRANSITION_NONE;
};

int32_t addKind(KindTable& table, const TransitionOperations& operations) {
    if (!operations.prepare || !operations.step || !operations.draw) return TRANSITION_KIND_MISSING_OPERATION;
    if (table.last + 1 >= TRANSITION_KIND_LIMIT) return TRANSITION_KIND_TABLE_FULL;
    table.kinds[++table.last] = operations;
    return table.last;
}

// The built-in kinds go through the same registration as a game's, in id order.
KindTable builtInKinds() {
    KindTable table;
    for (const TransitionOperations& operations : {
             TransitionOperations{prepareFade, stepKindTween, drawFade},
             TransitionOperations{prepareSlideIn, stepKindTween, drawSlideIn},
             TransitionOperations{prepareSlideOut, stepKindTween, drawSlideOut},
             TransitionOperations{preparePush, stepKindTween, drawPush},
             TransitionOperations{prepareZoomIn, stepKindTween, drawZoomIn},
             TransitionOperations{prepareZoomOut, stepKindTween, drawZoomOut},
             TransitionOperations{prepareInterleavedRows, stepKindTween, drawInterleavedRows},
             TransitionOperations{prepareInterleavedColumns, stepKindTween, drawInterleavedColumns},
         })
        addKind(table, operations);
    return table;
}

KindTable& kindTable() {
    static KindTable table = builtInKinds();
    return table;
}

}  // namespace

RunningTransition& running() {
    static RunningTransition state;
    return state;
}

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

int32_t registerTransitionKind(const TransitionOperations& operations) { return addKind(kindTable(), operations); }

const char* transitionKindRefusalText(int32_t refusal) {
    switch (refusal) {
        case TRANSITION_KIND_MISSING_OPERATION: return "a transition kind needs a prepare, a step and a draw operation";
        case TRANSITION_KIND_TABLE_FULL: return "every transition kind id is taken";
        default: return "";
    }
}

int32_t lastTransitionKind() { return kindTable().last; }

const TransitionOperations& transitionOperations(int32_t kind) {
    const KindTable& table = kindTable();
    if (kind < TRANSITION_FADE || kind > table.last) return UNREGISTERED_KIND;
    return table.kinds[kind];
}

Tween& newKindTween(int32_t count, int32_t easing) {
    RunningTransition& state = running();
    state.tween = std::make_unique<Tween>();
    initTweenById(*state.tween, count, easing);
    return *state.tween;
}

void startKindTween(float duration) {
    RunningTransition& state = running();
    if (state.tween) startTween(*state.tween, static_cast<double>(duration));
}

namespace {

// A tween with no values, or one never started, would never finish: it counts as ended.
bool stillPlaying(const Tween& tween) {
    if (tween.count <= 0 || isTweenFinished(tween) != 0) return false;
    const ActiveTweenList& active = activeTweens();
    for (int32_t i = 0; i < active.count; ++i) {
        if (active.tweens[i] == &tween) return true;
    }
    return false;
}

}  // namespace

// Every built-in kind animates with its tween, so every built-in kind steps the same way.
bool stepKindTween() {
    requestRedraw();
    RunningTransition& state = running();
    if (state.tween && stillPlaying(*state.tween)) return false;
    state.tween.reset();
    return true;
}

void beginTransition(int32_t kind, int32_t direction, int32_t easing, float duration) {
    abandonRunningTransition();
    RunningTransition& state = running();
    state.direction = direction;
    const TransitionOperations& operations = transitionOperations(kind);
    operations.prepare(easing, duration);
    state.operations = &operations;
}

bool stepRunningTransition() {
    RunningTransition& state = running();
    if (!state.operations) return true;
    const uint32_t stepped = state.generation;
    const bool ended = state.operations->step();
    if (state.generation != stepped) return !state.operations;  // the step ended it, or began another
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
    state.generation += 1;
}

int32_t transitionDirection() { return running().direction; }

Tween* transitionTween() { return running().tween.get(); }

int32_t transitionStripCount() { return running().stripCount; }

}  // namespace kst
