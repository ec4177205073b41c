#pragma once
// The arithmetic the blend formulas are written in, for one channel value (int32_t) or for
// four or eight at once: Channels (the blue, green, red and alpha of one pixel in one SSE
// register) and Lanes8 (one channel of eight pixels, used only inside functions compiled
// for AVX2). The single-value forms state the rules plainly, and
// the tests hold the others against them.

#include <cmath>
#include <cstdint>

#include "platform/cpu.h"

#if KST_X86
#include <emmintrin.h>
#endif

// Functions taking or returning Lanes8 have no AVX2 target of their own, and GCC warns that
// their calling convention would differ from AVX2 code's; none is ever called, all are forced
// inline into the AVX2 row functions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace kst {

// Forced inline, even in unoptimised builds: the vector forms are compiled for the
// instruction set of the function they end up in, and a call per pixel would cost as much
// as the formula.
#define KST_BLEND_INLINE inline __attribute__((always_inline))

using Channels = int32_t __attribute__((vector_size(16)));
using Lanes8 = int32_t __attribute__((vector_size(32)));

// The float vectors with as many lanes as a channel vector, and for the row lanes their
// doubles and the pixels they come from.
template <typename Lanes>
struct VectorsOf;
template <>
struct VectorsOf<Channels> {
    using Floats = float __attribute__((vector_size(16)));
};
template <>
struct VectorsOf<Lanes8> {
    using Floats = float __attribute__((vector_size(32)));
    using Doubles = double __attribute__((vector_size(64)));
    using Pixels = uint32_t __attribute__((vector_size(32)));
};

// A comparison as an all-ones or all-zeros mask.
KST_BLEND_INLINE int32_t maskOf(bool condition) { return -static_cast<int32_t>(condition); }
KST_BLEND_INLINE Channels maskOf(Channels mask) { return mask; }
KST_BLEND_INLINE Lanes8 maskOf(Lanes8 mask) { return mask; }

// One of two values chosen by a comparison, without a branch: pixel values are as good as
// random to a branch predictor.
template <typename Value, typename Condition>
KST_BLEND_INLINE Value choose(Condition condition, Value ifTrue, Value ifFalse) {
    const auto mask = (Value)maskOf(condition);
    return (ifTrue & mask) | (ifFalse & ~mask);
}

template <typename Value>
KST_BLEND_INLINE Value minimum(Value a, Value b) {
    return choose(a < b, a, b);
}

template <typename Value>
KST_BLEND_INLINE Value maximum(Value a, Value b) {
    return choose(a < b, b, a);
}

template <typename Value>
KST_BLEND_INLINE Value absolute(Value a) {
    return choose(a < 0, -a, a);
}

// a × b for factors in 0…32767. Four lanes multiply in one instruction: each 32-bit lane
// holds a 16-bit factor with a zero upper half, so the pairwise 16-bit multiply-add leaves
// exactly the product (the plain 32-bit multiply needs SSE4.1, beyond the baseline; AVX2
// has it).
KST_BLEND_INLINE int32_t product(int32_t a, int32_t b) { return a * b; }
KST_BLEND_INLINE Channels product(Channels a, Channels b) {
#if KST_X86
    return reinterpret_cast<Channels>(_mm_madd_epi16(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b)));
#else
    return a * b;
#endif
}
KST_BLEND_INLINE Lanes8 product(Lanes8 a, Lanes8 b) { return a * b; }

// numerator / divisor truncated, and rounded to the nearest integer with ties to even.
// Numerators lie in 0…65280 and divisors in 1…256.
KST_BLEND_INLINE int32_t divideTruncated(int32_t numerator, int32_t divisor) { return numerator / divisor; }
KST_BLEND_INLINE int32_t divideRounded(int32_t numerator, int32_t divisor) {
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(numerator) / divisor));
}

// The vector forms divide in single precision. Numerator and divisor are exact, the
// quotient is correctly rounded, and below 256 its error (under 2^-15) cannot cross a whole
// number or a half, since those quotients lie at least 1/512 away from any they are not.
// Larger quotients only matter as "above 255", which the error cannot change.
template <typename Lanes>
KST_BLEND_INLINE Lanes divideTruncated(Lanes numerator, Lanes divisor) {
    using Floats = typename VectorsOf<Lanes>::Floats;
    return __builtin_convertvector(
        __builtin_convertvector(numerator, Floats) / __builtin_convertvector(divisor, Floats), Lanes);
}
template <typename Lanes>
KST_BLEND_INLINE Lanes divideRounded(Lanes numerator, Lanes divisor) {
    using Floats = typename VectorsOf<Lanes>::Floats;
    // Adding and taking away 1.5 × 2^23 rounds a float below 2^22 to a whole number, ties
    // to even, in the default rounding mode.
    const Floats shift = Floats{} + 12582912.0f;
    const Floats quotient = __builtin_convertvector(numerator, Floats) / __builtin_convertvector(divisor, Floats);
    return __builtin_convertvector((quotient + shift) - shift, Lanes);
}

}  // namespace kst

#pragma GCC diagnostic pop
