#pragma once
// Tweens: a set of double values animated from their start to their end values over a
// duration in seconds of the platform clock, each along its own easing curve. A started
// tween sits in the engine-wide activeTweens list and is advanced once per frame from the
// engine's onFrame (after the current screen's update) until its time is up; its owner reads
// the values and polls isTweenFinished. Value positions run from 1 to count.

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

// Lifetime ------------------------------------------------------------------------------------
// Each initialiser first resets the whole record (releasing what it held): every value 0, not
// finished, not running. A null curve is stored as easeLinear.
void initTween(Tween& tween, int32_t count, EasingFunction curve);      // `count` values on one curve
void initTweenById(Tween& tween, int32_t count, int32_t easing);        // the same by Easing id
void initSingleTween(Tween& tween, int32_t easing);                     // one value by Easing id
void initSingleTweenWithCurve(Tween& tween, EasingFunction curve);      // one value on a curve
void destroyTween(Tween& tween);  // releases the arrays, leaves activeTweens; the record stays

// Values ------------------------------------------------------------------------------------
// The plain forms address value 1, the At forms value `index` in 1 … count. Any other index,
// and any value of a tween not initialised or with no values, reads 0 (a null curve, easing
// id 0) and is not written.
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
// Curves: by Easing id (a caller-supplied curve reads back as 0) or as functions.
int32_t getTweenEasing(const Tween& tween);
void setTweenEasing(Tween& tween, int32_t easing);
int32_t getTweenEasingAt(const Tween& tween, int32_t index);
void setTweenEasingAt(Tween& tween, int32_t index, int32_t easing);
EasingFunction getTweenCurve(const Tween& tween);
void setTweenCurve(Tween& tween, EasingFunction curve);
EasingFunction getTweenCurveAt(const Tween& tween, int32_t index);
void setTweenCurveAt(Tween& tween, int32_t index, EasingFunction curve);

// Playing -----------------------------------------------------------------------------------
int32_t isTweenFinished(const Tween& tween);  // -1 once complete; 0 before, and if never started
// Values back at the from values, the clock starting now; the first start registers the
// per-frame pass (registerTweenUpdates). A NaN, infinite or negative duration counts as 0 (it
// finishes at its first update). A running tween restarts, moved to the end of activeTweens;
// a tween with no values is not started.
void startTween(Tween& tween, double duration);
// One step: at or past the duration (or with a duration or start time set by hand to a value
// not finite) it leaves activeTweens with its values exactly the end values; before, each value
// follows its curve. Nothing for a tween with no values.
void updateTween(Tween& tween);

// The running tweens ------------------------------------------------------------------------
// In the order they were started. Grows by 5 entries, never shrinks.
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
int32_t addActiveTween(Tween& tween);  // appends it, records listIndex; its position (the count before)
void removeActiveTween(Tween& tween);  // takes it out, those behind move down in order; absent: nothing
// Updates each listed tween once, in order (an update-list handler; the arguments are not
// used): tweens finishing meanwhile leave without another skipped, tweens started meanwhile
// wait for the next pass.
void updateActiveTweens(float elapsed, int32_t eventKind, Event& event);
// Adds that pass to the engine's onFrame, once per program, so tweens advance every frame
// whichever screen is current, screens registered at any time included.
void registerTweenUpdates();

}  // namespace kst
