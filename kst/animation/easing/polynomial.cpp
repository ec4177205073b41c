/*
 * Computes linear, quadratic and cubic curves that lead from `begin` at time 0 to `begin + change`
 * at time `duration`. The functions are stateless and ignore their first argument; they do not
 * clamp time, and they need a nonzero duration.
 */
#include <cmath>

#include "kst/animation/easing/easing.h"

namespace kst {

double easeLinear(double, double time, double duration, double begin, double change) {
    return time * change / duration + begin;
}

double easeInQuad(double, double time, double duration, double begin, double change) {
    const double u = time / duration;
    return change * u * u + begin;
}

// This is change · (1 − (1 − u)²) multiplied out: halfway through, 3/4 of the change is done.
double easeOutQuad(double, double time, double duration, double begin, double change) {
    return -change * time * time / (duration * duration) + 2 * change * time / duration + begin;
}

// The second half restarts its quadratic at the midpoint, so the two halves meet at b + c/2.
double easeInOutQuad(double, double time, double duration, double begin, double change) {
    const double d2 = duration * duration;
    if (time < duration / 2) return begin + 2 * change * time * time / d2;
    const double v = time - duration / 2;
    return begin + change / 2 + 2 * change * v / duration - 2 * change * v * v / d2;
}

double easeInCubic(double, double time, double duration, double begin, double change) {
    return begin + change * std::pow(time / duration, 3.0);
}

double easeOutCubic(double, double time, double duration, double begin, double change) {
    const double v = time / duration - 1;
    return begin + change * (v * v * v + 1);
}

// w runs from 0 to 2; at w = 1, v is −1 and both formulas give begin + change / 2.
double easeInOutCubic(double, double time, double duration, double begin, double change) {
    const double w = time / (duration / 2);
    if (w < 1) return begin + change / 2 * w * w * w;
    const double v = w - 2;
    return begin + change / 2 * (v * v * v + 2);
}

}  // namespace kst
