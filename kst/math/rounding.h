#pragma once
// Rounding to the nearest integer with halves away from zero: 2.5 → 3, −2.5 → −3.
// Kept inline: it is small enough that a call would cost more than the rounding.

#include <cmath>
#include <cstdint>

namespace kst {

inline int32_t roundHalfAway(double x) {
    const double magnitude = std::fabs(x);
    const double fraction = magnitude - std::floor(magnitude);
    const double whole = std::trunc(x);
    if (fraction < 0.5) return static_cast<int32_t>(whole);
    const double sign = x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
    return static_cast<int32_t>(whole + sign);
}

}  // namespace kst
