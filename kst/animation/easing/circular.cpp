/*
 * Eases along quarter circles, using the square root of one minus the squared progress.
 */
#include <cmath>

#include "kst/animation/easing/easing.h"

namespace kst {

double easeInCirc(double, double time, double duration, double begin, double change) {
    const double u = time / duration;
    return begin - change * (std::sqrt(1 - u * u) - 1);
}

double easeOutCirc(double, double time, double duration, double begin, double change) {
    const double v = time / duration - 1;
    return begin + change * std::sqrt(1 - v * v);
}

double easeInOutCirc(double, double time, double duration, double begin, double change) {
    // w runs from 0 to 2. At three quarters of the time w is 1.5 and v is -0.5, giving about 0.933
    // of the change.
    const double w = time / (duration / 2);
    if (w < 1) return begin - change / 2 * (std::sqrt(1 - w * w) - 1);
    const double v = w - 2;
    return begin + change / 2 * (std::sqrt(1 - v * v) + 1);
}

}  // namespace kst
