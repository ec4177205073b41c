#include <cmath>

#include "kst/animation/easing/easing.h"

namespace kst {

namespace {

// base^exponent as e^(exponent · ln base); the callers split the sign off the change so the
// base is never negative.
double power(double base, double exponent) { return std::exp(exponent * std::log(base)); }

double signOf(double change) { return change >= 0 ? 1.0 : -1.0; }

}  // namespace

// With a change of 0 the formulas would give NaN (a zero base to the power 0) or a value one
// unit off `begin`; a coordinate that does not move must stay put, so these curves return
// `begin` then.

double easeInExpo(double, double time, double duration, double begin, double change) {
    if (change == 0) return begin;
    const double u = time / duration;
    return begin + signOf(change) * power(std::fabs(change), u);
}

double easeOutExpo(double, double time, double duration, double begin, double change) {
    if (change == 0) return begin;
    const double u = time / duration;
    const double magnitude = std::fabs(change);
    return begin + signOf(change) * (magnitude + 1 - power(magnitude, 1 - u));
}

// The two halves meet with a step of one unit at the midpoint.
double easeInOutExpo(double, double time, double duration, double begin, double change) {
    if (change == 0) return begin;
    const double u = time / duration;
    const double magnitude = std::fabs(change);
    if (time < duration / 2) return begin + signOf(change) * power(magnitude / 2, 2 * u);
    return begin + signOf(change) * (magnitude + 1 - power(magnitude / 2, 2 * (1 - u)));
}

}  // namespace kst
