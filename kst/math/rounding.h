#pragma once
// Rounding reals to integers. The engine's rule is halves to even (roundHalfEven, for pixel
// positions and channel bytes); roundHalfAway is the other rule, for callers that ask for it.
// Kept inline: they are small enough that a call would cost more than the rounding.

#include <cmath>
#include <cstdint>

#include "platform/common/rounding.h"

namespace kst {

// The nearest 32-bit integer, halves to even; values beyond the 32-bit range saturate and
// NaN gives 0, so no conversion is ever undefined.
inline int32_t roundToInt32(double value) {
    if (value != value) return 0;
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(roundHalfEven(value));
}

// The nearest integer with halves away from zero: 2.5 → 3, −2.5 → −3.
inline int32_t roundHalfAway(double x) {
    const double magnitude = std::fabs(x);
    const double fraction = magnitude - std::floor(magnitude);
    const double whole = std::trunc(x);
    if (fraction < 0.5) return static_cast<int32_t>(whole);
    const double sign = x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
    return static_cast<int32_t>(whole + sign);
}

}  // namespace kst
