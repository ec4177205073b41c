#pragma once
// Easing curves: each maps (current, time, duration, begin, change) to the value at `time`,
// starting at `begin` and reaching begin + change at `duration`. Curves are pure functions;
// none reads `current`, which is passed through for caller-supplied curves. They do not
// clamp `time`, so callers stop evaluating once it reaches `duration`.

#include <cstdint>

namespace kst {

using EasingFunction = double (*)(double current, double time, double duration, double begin, double change);

// Ids are passed as plain integers by transitions and applications.
enum Easing : int32_t {
    EASE_LINEAR = 0,
    EASE_IN_QUAD = 1,
    EASE_OUT_QUAD = 2,
    EASE_IN_OUT_QUAD = 3,
    EASE_IN_EXPO = 4,
    EASE_OUT_EXPO = 5,
    EASE_IN_OUT_EXPO = 6,
    EASE_IN_BOUNCE = 7,
    EASE_OUT_BOUNCE = 8,
    EASE_IN_OUT_BOUNCE = 9,
    EASE_IN_ELASTIC = 10,
    EASE_OUT_ELASTIC = 11,
    EASE_IN_OUT_ELASTIC = 12,
    EASE_IN_BACK = 13,
    EASE_OUT_BACK = 14,
    EASE_IN_OUT_BACK = 15,
    EASE_IN_CIRC = 16,
    EASE_OUT_CIRC = 17,
    EASE_IN_OUT_CIRC = 18,
    EASE_IN_SINE = 19,
    EASE_OUT_SINE = 20,
    EASE_IN_OUT_SINE = 21,
    EASE_IN_CUBIC = 22,
    EASE_OUT_CUBIC = 23,
    EASE_IN_OUT_CUBIC = 24,
};

inline constexpr int32_t EASING_COUNT = 25;

// Polynomial curves (easing_polynomial.cpp).
double easeLinear(double current, double time, double duration, double begin, double change);
double easeInQuad(double current, double time, double duration, double begin, double change);
double easeOutQuad(double current, double time, double duration, double begin, double change);
double easeInOutQuad(double current, double time, double duration, double begin, double change);
double easeInCubic(double current, double time, double duration, double begin, double change);
double easeOutCubic(double current, double time, double duration, double begin, double change);
double easeInOutCubic(double current, double time, double duration, double begin, double change);

// Circular curves (easing_circular.cpp); NaN once |time / duration| exceeds 1.
double easeInCirc(double current, double time, double duration, double begin, double change);
double easeOutCirc(double current, double time, double duration, double begin, double change);
double easeInOutCirc(double current, double time, double duration, double begin, double change);

// Sine curves (easing_sine.cpp).
double easeInSine(double current, double time, double duration, double begin, double change);
double easeOutSine(double current, double time, double duration, double begin, double change);
double easeInOutSine(double current, double time, double duration, double begin, double change);

// Back curves (easing_back.cpp): they pull back below `begin` or overshoot the end by about
// a tenth of the change.
double easeInBack(double current, double time, double duration, double begin, double change);
double easeOutBack(double current, double time, double duration, double begin, double change);
double easeInOutBack(double current, double time, double duration, double begin, double change);

// Bounce curves (easing_bounce.cpp).
double easeInBounce(double current, double time, double duration, double begin, double change);
double easeOutBounce(double current, double time, double duration, double begin, double change);
double easeInOutBounce(double current, double time, double duration, double begin, double change);

// Elastic curves (easing_elastic.cpp): exactly `begin` at time 0 and begin + change at
// `duration`, oscillating in between.
double easeInElastic(double current, double time, double duration, double begin, double change);
double easeOutElastic(double current, double time, double duration, double begin, double change);
double easeInOutElastic(double current, double time, double duration, double begin, double change);

// Exponential curves (easing_exponential.cpp): a power of the change itself, so they start
// one unit off `begin` (begin ± 1) and reach begin + change at `duration`. With a change of
// 0 they stay at `begin`.
double easeInExpo(double current, double time, double duration, double begin, double change);
double easeOutExpo(double current, double time, double duration, double begin, double change);
double easeInOutExpo(double current, double time, double duration, double begin, double change);

// The curve of an id; ids outside 1 … 24 give easeLinear.
EasingFunction easingFunction(int32_t id);
// The id of a built-in curve; easeLinear and caller-supplied curves give 0.
int32_t easingIdOf(EasingFunction curve);

}  // namespace kst
