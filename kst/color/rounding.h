#pragma once
// Rounding shared by the colour model and the image filters: reals become integers by
// rounding to the nearest, halves to even, and the conversions round to single precision
// at fixed points.

#include <cstdint>

namespace kst {

// Adding and removing 1.5 × 2^52 leaves the double's unit in the last place at 1, so the
// addition itself rounds to the nearest integer with halves to even (the default rounding
// mode). Exact for |value| < 2^51; cheap enough for per-channel pixel loops, and it works
// unchanged on SIMD vectors of doubles, unlike a call to nearbyint.
template <typename Real>
inline Real roundHalfEven(Real value) {
    constexpr double shift = 0x1.8p52;
    return (value + shift) - shift;
}

// The nearest 32-bit integer, halves to even; values beyond the 32-bit range saturate and
// NaN gives 0, so no conversion is ever undefined.
inline int32_t roundToInt32(double value) {
    if (value != value) return 0;
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(roundHalfEven(value));
}

// Rounds once to single precision; arithmetic on the result is done in double again.
inline float toSingle(double value) { return static_cast<float>(value); }

}  // namespace kst
