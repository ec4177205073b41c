#pragma once
// Tweens: a set of double values animated from their start to their end values over a
// duration in seconds of the platform clock, each along its own easing curve. A started
// tween sits in the engine-wide activeTweens list and is advanced once per frame by the
// engine's per-frame list (onFrame, after the current screen's update) until its time is up; its owner reads the values and polls
// isTweenFinished. Value positions run from 1 to count.

#include <cstdint>

#include "kst/animation/easing/easing.h"
#include "platform/event.h"

namespace kst {

struct Tween {
    double elapsed = 0;    // seconds since the start, as of the last update
    double duration = 0;   // seconds, set by startTween
    double begin = 0;      // start value of the value last evaluated
    double change = 0;     // end minus start of the value last evaluated
    double startTime = 0;  // clockSeconds() at startTween
    double* from = nullptr;
    double* to = nullptr;
    double* values = nullptr;
    int32_t count = 0;
    int32_t finished = 0;  // -1 once complete
    EasingFunction* easing = nullptr;
    int32_t listIndex = 0;  // place in activeTweens while running

    Tween() = default;
    ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
};

// Each initialiser first resets the whole record (releasing what it held), so every value is
// 0, the tween is not finished and not running. A null curve is stored as easeLinear.
void initTween(Tween& tween, int32_t count, EasingFunction curve);
void initTweenById(Tween& tween, int32_t count, int32_t easing);
void initSingleTween(Tween& tween, int32_t easing);
void initSingleTweenWithCurve(Tween& tween, EasingFunction curve);
// Releases the arrays and takes the tween out of activeTweens if it is still there; the
// record itself stays with its owner.
void destroyTween(Tween& tween);

// Accessors: the plain forms address value 1, the At forms value `index` in 1 … count.
// Any other index, and any value of a tween not initialised or with no values, reads 0
// (a null curve, easing id 0) and is not written.
double getTweenFrom(const Tween& tween);
void setTweenFrom(Tween& tween, double value);
double getTweenFromAt(const Tween& tween, int32_t index);
void setTweenFromAt(Tween& tween, int32_t index, double value);
double getTweenTo(const Tween& tween);
void setTweenTo(Tween& tween, double value);
double getTweenToAt(const Tween& tween, int32_t index);
void setTweenToAt(Tween& tween, int32_t index, double value);
double getTweenValue(const Tween& tween);
void setTweenValue(Tween& tween, double value);
double getTweenValueAt(const Tween& tween, int32_t index);
void setTweenValueAt(Tween& tween, int32_t index, double value);
// The curve by Easing id; a caller-supplied curve reads back as 0.
int32_t getTweenEasing(const Tween& tween);
void setTweenEasing(Tween& tween, int32_t easing);
int32_t getTweenEasingAt(const Tween& tween, int32_t index);
void setTweenEasingAt(Tween& tween, int32_t index, int32_t easing);
EasingFunction getTweenCurve(const Tween& tween);
void setTweenCurve(Tween& tween, EasingFunction curve);
EasingFunction getTweenCurveAt(const Tween& tween, int32_t index);
void setTweenCurveAt(Tween& tween, int32_t index, EasingFunction curve);

// -1 once the tween has completed, 0 before (and for a tween never started).
int32_t isTweenFinished(const Tween& tween);
// Values restart at the from values and the clock starts now. A duration that is NaN,
// infinite or negative counts as 0: the tween finishes at its first update. Starting a running tween again
// restarts it without listing it twice (it moves to the end of activeTweens). A tween with no
// values is not started.
void startTween(Tween& tween, double duration);
// One step: at or past the duration the tween leaves activeTweens with its values set exactly
// to the end values (no curve evaluated); before it, each value follows its curve. A duration
// or start time set by hand to a value that is not finite ends it likewise. Nothing for a
// tween with no values.
void updateTween(Tween& tween);

// The running tweens, in the order they were started. Grows by 5 entries, never shrinks.
struct ActiveTweenList {
    Tween** tweens = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;

    constexpr ActiveTweenList() = default;
    ~ActiveTweenList();
    ActiveTweenList(const ActiveTweenList&) = delete;
    ActiveTweenList& operator=(const ActiveTweenList&) = delete;
};

inline constexpr int32_t ACTIVE_TWEEN_GROWTH = 5;

const ActiveTweenList& activeTweens();
// Appends the tween, records its position in listIndex and returns it (the count before).
int32_t addActiveTween(Tween& tween);
// Takes the tween out; the entries behind it move down one place in order. A tween that is
// not in the list is left alone.
void removeActiveTween(Tween& tween);
// An update-list handler: updates each tween in the list once, in order. Tweens that finish
// meanwhile leave the list without another being skipped; tweens started meanwhile wait
// for the next pass.
void updateActiveTweens(float elapsed, int32_t eventKind, Event& event);
// Adds the per-frame pass over activeTweens to the engine's onFrame, once per program; the
// first startTween calls it, so a game never needs to.
void registerTweenUpdates();

}  // namespace kst
