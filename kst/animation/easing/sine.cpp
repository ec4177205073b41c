/*
 * Eases along quarter and half waves, from `begin` at time 0 to `begin + change` at `duration`,
 * within rounding.
 */
#include <cmath>

#include "kst/animation/easing/easing.h"

namespace kst {

namespace {

constexpr double HALF_PI = 1.570796326794897;
constexpr double PI = 3.141592653589793;

}  // namespace

double easeInSine(double, double time, double duration, double begin, double change) {
    return begin + change - change * std::cos(time / duration * HALF_PI);
}

double easeOutSine(double, double time, double duration, double begin, double change) {
    return begin + change * std::sin(time / duration * HALF_PI);
}

// The cosine falls from 1 to −1, so the share of the change rises from 0 to 1.
double easeInOutSine(double, double time, double duration, double begin, double change) {
    return begin - change / 2 * (std::cos(PI * (time / duration)) - 1);
}

}  // namespace kst
