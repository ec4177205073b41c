#include <cmath>

#include "kst/animation/easing/easing.h"

namespace kst {

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr double QUARTER_PI = 0.785398163397448;

// A sine of period p, shifted by s, under a base-2 envelope. The shift s = 0.0375 · d is
// smaller than the quarter period that would make the curve meet its ends, so the ends are
// pinned by exact checks instead.
double elasticWave(double position, double duration, double period, double shift) {
    return std::sin((position * duration - shift) * TWO_PI / period);
}

}  // namespace

double easeInElastic(double, double time, double duration, double begin, double change) {
    if (time == 0) return begin;
    const double u = time / duration;
    if (u == 1) return begin + change;
    const double p = 0.3 * duration;
    const double s = p * QUARTER_PI / TWO_PI;
    const double v = u - 1;
    return begin - change * std::pow(2.0, 10 * v) * elasticWave(v, duration, p, s);
}

double easeOutElastic(double, double time, double duration, double begin, double change) {
    if (time == 0) return begin;
    const double u = time / duration;
    if (u == 1) return begin + change;
    const double p = 0.3 * duration;
    const double s = p * QUARTER_PI / TWO_PI;
    return begin + change + change * std::pow(2.0, -10 * u) * elasticWave(u, duration, p, s);
}

double easeInOutElastic(double, double time, double duration, double begin, double change) {
    if (time == 0) return begin;
    const double w = time / (duration / 2);
    if (w == 2) return begin + change;
    const double p = 0.45 * duration;
    const double s = 0.3 * duration * QUARTER_PI / TWO_PI;
    const double v = w - 1;
    if (w < 1) return begin - 0.5 * change * std::pow(2.0, 10 * v) * elasticWave(v, duration, p, s);
    return begin + change + 0.5 * change * std::pow(2.0, -10 * v) * elasticWave(v, duration, p, s);
}

}  // namespace kst
