/*
 * Reads and writes the start, end and current numbers and the curve of each value in a tween.
 * Plain forms forward to the At forms with index 1, and those check the 1-based index before
 * subtracting 1 to address an array. Easing ids pass through the curve accessors, so they share
 * the same bounds check.
 */
#include "kst/animation/tween/tween.h"

namespace kst {

namespace {

// A tween not yet initialised, or initialised with no values, has no arrays to address.
bool holds(const Tween& tween, int32_t index) { return index >= 1 && index <= tween.count; }

}  // namespace

// With count 4, index 4 reads from[3], while 0 and 5 give 0, which looks the same as a stored 0.
double getTweenFromAt(const Tween& tween, int32_t index) { return holds(tween, index) ? tween.from[index - 1] : 0; }
void setTweenFromAt(Tween& tween, int32_t index, double value) {
    if (holds(tween, index)) tween.from[index - 1] = value;
}
double getTweenFrom(const Tween& tween) { return getTweenFromAt(tween, 1); }
void setTweenFrom(Tween& tween, double value) { setTweenFromAt(tween, 1, value); }

double getTweenToAt(const Tween& tween, int32_t index) { return holds(tween, index) ? tween.to[index - 1] : 0; }
// On a running tween a new end value counts from the next update, which reads the array afresh.
void setTweenToAt(Tween& tween, int32_t index, double value) {
    if (holds(tween, index)) tween.to[index - 1] = value;
}
double getTweenTo(const Tween& tween) { return getTweenToAt(tween, 1); }
void setTweenTo(Tween& tween, double value) { setTweenToAt(tween, 1, value); }

double getTweenValueAt(const Tween& tween, int32_t index) { return holds(tween, index) ? tween.values[index - 1] : 0; }
// startTween overwrites this with the start value, and each update replaces it with the curve's
// result or the end value.
void setTweenValueAt(Tween& tween, int32_t index, double value) {
    if (holds(tween, index)) tween.values[index - 1] = value;
}
double getTweenValue(const Tween& tween) { return getTweenValueAt(tween, 1); }
void setTweenValue(Tween& tween, double value) { setTweenValueAt(tween, 1, value); }

EasingFunction getTweenCurveAt(const Tween& tween, int32_t index) {
    return holds(tween, index) ? tween.easing[index - 1] : nullptr;
}
// A null curve would be called on the next update; linear stands in for it.
void setTweenCurveAt(Tween& tween, int32_t index, EasingFunction curve) {
    // initTween fills its zeroed curve array through here, so count must be set first or the write
    // is dropped.
    if (holds(tween, index)) tween.easing[index - 1] = curve ? curve : easeLinear;
}
EasingFunction getTweenCurve(const Tween& tween) { return getTweenCurveAt(tween, 1); }
void setTweenCurve(Tween& tween, EasingFunction curve) { setTweenCurveAt(tween, 1, curve); }

int32_t getTweenEasingAt(const Tween& tween, int32_t index) { return easingIdOf(getTweenCurveAt(tween, index)); }
void setTweenEasingAt(Tween& tween, int32_t index, int32_t easing) {
    setTweenCurveAt(tween, index, easingFunction(easing));
}
int32_t getTweenEasing(const Tween& tween) { return getTweenEasingAt(tween, 1); }
void setTweenEasing(Tween& tween, int32_t easing) { setTweenEasingAt(tween, 1, easing); }

}  // namespace kst
