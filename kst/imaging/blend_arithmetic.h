#pragma once
// The arithmetic the blend formulas are written in, for one channel value (int32_t) or for
// the four channels of a pixel at once (Channels: blue, green, red, alpha in one SSE
// register). The engine blends whole pixels as Channels; the single-value forms state the
// same rules plainly, and the tests hold the two against each other.

#include <emmintrin.h>

#include <cmath>
#include <cstdint>

namespace kst {

using Channels = int32_t __attribute__((vector_size(16)));
using ChannelsFloat = float __attribute__((vector_size(16)));

// A comparison as an all-ones or all-zeros mask.
inline int32_t maskOf(bool condition) { return -static_cast<int32_t>(condition); }
inline Channels maskOf(Channels mask) { return mask; }

// One of two values chosen by a comparison, without a branch: pixel values are as good as
// random to a branch predictor.
template <typename Value, typename Condition>
inline Value choose(Condition condition, Value ifTrue, Value ifFalse) {
    const auto mask = maskOf(condition);
    return (ifTrue & mask) | (ifFalse & ~mask);
}

template <typename Value>
inline Value minimum(Value a, Value b) {
    return choose(a < b, a, b);
}

template <typename Value>
inline Value maximum(Value a, Value b) {
    return choose(a < b, b, a);
}

template <typename Value>
inline Value absolute(Value a) {
    return choose(a < 0, -a, a);
}

// a × b for factors in 0…32767. Four lanes multiply in one instruction: each 32-bit lane
// holds a 16-bit factor with a zero upper half, so the pairwise 16-bit multiply-add leaves
// exactly the product (the plain 32-bit multiply needs SSE4.1, beyond the baseline).
inline int32_t product(int32_t a, int32_t b) { return a * b; }
inline Channels product(Channels a, Channels b) {
    return reinterpret_cast<Channels>(_mm_madd_epi16(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b)));
}

// numerator / divisor truncated, and rounded to the nearest integer with ties to even.
// Numerators lie in 0…65280 and divisors in 1…256.
inline int32_t divideTruncated(int32_t numerator, int32_t divisor) { return numerator / divisor; }
inline int32_t divideRounded(int32_t numerator, int32_t divisor) {
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(numerator) / divisor));
}

// The four-channel forms divide in single precision. Numerator and divisor are exact, the
// quotient is correctly rounded, and below 256 its error (under 2^-15) cannot cross a whole
// number or a half, since those quotients lie at least 1/512 away from any they are not.
// Larger quotients only matter as "above 255", which the error cannot change.
inline Channels divideTruncated(Channels numerator, Channels divisor) {
    return __builtin_convertvector(
        __builtin_convertvector(numerator, ChannelsFloat) / __builtin_convertvector(divisor, ChannelsFloat), Channels);
}
inline Channels divideRounded(Channels numerator, Channels divisor) {
    // Adding and taking away 1.5 × 2^23 rounds a float below 2^22 to a whole number, ties
    // to even, in the default rounding mode.
    const ChannelsFloat shift = ChannelsFloat{} + 12582912.0f;
    const ChannelsFloat quotient =
        __builtin_convertvector(numerator, ChannelsFloat) / __builtin_convertvector(divisor, ChannelsFloat);
    return __builtin_convertvector((quotient + shift) - shift, Channels);
}

}  // namespace kst
