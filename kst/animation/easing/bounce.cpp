#include "kst/animation/easing/easing.h"

namespace kst {

namespace {

constexpr double BOUNCE = 7.5625;  // 2.75², so every parabola reaches 1 at its band edges

}  // namespace

// Four parabolic bands: the fall, then three bounces of decreasing height. A time exactly
// on a band edge belongs to the later band.
double easeOutBounce(double, double time, double duration, double begin, double change) {
    const double u = time / duration;
    if (u < 1 / 2.75) return begin + change * BOUNCE * u * u;
    if (u < 2 / 2.75) {
        const double v = u - 1.5 / 2.75;
        return begin + change * (BOUNCE * v * v + 0.75);
    }
    if (u < 2.5 / 2.75) {
        const double v = u - 2.25 / 2.75;
        return begin + change * (BOUNCE * v * v + 0.9375);
    }
    const double v = u - 2.625 / 2.75;
    return begin + change * (BOUNCE * v * v + 0.984375);
}

double easeInBounce(double current, double time, double duration, double begin, double change) {
    return begin + change - easeOutBounce(current, duration - time, duration, 0, change);
}

// Each half plays its curve at double speed and half height.
double easeInOutBounce(double current, double time, double duration, double begin, double change) {
    if (time < duration / 2) return begin + 0.5 * easeInBounce(current, 2 * time, duration, 0, change);
    return begin + 0.5 * change + 0.5 * easeOutBounce(current, 2 * time - duration, duration, 0, change);
}

}  // namespace kst
