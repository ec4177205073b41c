#include "kst/animation/easing/easing.h"

namespace kst {

namespace {

// The overshoot s = 1.70158 gives a pull-back of about 10 %; the in-out pair uses
// s × 1.525 = 2.5949095 because each half covers only half the change. The factors below
// are s + 1 and s.
constexpr double OVERSHOOT = 1.70158;
constexpr double OVERSHOOT_PLUS_ONE = 2.70158;
constexpr double HALF_OVERSHOOT = 2.5949095;
constexpr double HALF_OVERSHOOT_PLUS_ONE = 3.5949095;

}  // namespace

double easeInBack(double, double time, double duration, double begin, double change) {
    const double u = time / duration;
    return begin + change * u * u * (OVERSHOOT_PLUS_ONE * u - OVERSHOOT);
}

double easeOutBack(double, double time, double duration, double begin, double change) {
    const double v = time / duration - 1;
    return begin + change * (v * v * (OVERSHOOT_PLUS_ONE * v + OVERSHOOT) + 1);
}

double easeInOutBack(double, double time, double duration, double begin, double change) {
    const double w = time / (duration / 2);
    if (w < 1) return begin + change / 2 * w * w * (HALF_OVERSHOOT_PLUS_ONE * w - HALF_OVERSHOOT);
    const double v = w - 2;
    return begin + change / 2 * (v * v * (HALF_OVERSHOOT_PLUS_ONE * v + HALF_OVERSHOOT) + 2);
}

}  // namespace kst
