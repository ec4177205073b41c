#pragma once
// The per-channel formulas of the engine's blend modes, written once for a single channel
// value and for the vectors of blend_arithmetic.h (the four channels of a pixel, or one
// channel of several pixels). s is the source channel, d the destination's; results outside
// 0…255 are limited by the caller.


#include <array>
#include <cmath>
#include <numbers>

#include "kst/imaging/blend_arithmetic.h"
#include "platform/cpu.h"

#if KST_X86
#include <immintrin.h>
#endif

// Lanes8 forms: see blend_arithmetic.h.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace kst {

inline std::array<uint8_t, 256> makeCosineTable() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(std::floor(64.0 - 64.0 * std::cos(i * std::numbers::pi / 255.0) + 0.5));
    return table;
}

// 64 − 64 × cos(i × π / 255), rounded half up. Filled at start-up, before anything can
// draw, so the per-pixel lookups need no guard.
inline const std::array<uint8_t, 256> COSINE_TABLE = makeCosineTable();

KST_BLEND_INLINE int32_t cosineOf(int32_t value) { return COSINE_TABLE[value]; }
KST_BLEND_INLINE Channels cosineOf(Channels value) {
#if KST_X86
    const __m128i lanes = reinterpret_cast<__m128i>(value);  // each value sits in the low word of its lane
    return Channels{COSINE_TABLE[_mm_extract_epi16(lanes, 0)], COSINE_TABLE[_mm_extract_epi16(lanes, 2)],
                    COSINE_TABLE[_mm_extract_epi16(lanes, 4)], COSINE_TABLE[_mm_extract_epi16(lanes, 6)]};
#else
    return Channels{COSINE_TABLE[value[0]], COSINE_TABLE[value[1]], COSINE_TABLE[value[2]], COSINE_TABLE[value[3]]};
#endif
}

// The table in 32-bit words, for gathering eight entries at once.
alignas(64) inline const std::array<int32_t, 256> COSINE_WORDS = [] {
    std::array<int32_t, 256> words{};
    for (int i = 0; i < 256; ++i) words[i] = COSINE_TABLE[i];
    return words;
}();

#if KST_X86
// Compiled for AVX2 wherever it is included; it is only reached from the AVX2 row functions.
// The lanes go in and out by reference, which passes the same way whatever the caller's target.
KST_TARGET_AVX2 inline void gatherCosines(const Lanes8& value, Lanes8& result) {
    result = reinterpret_cast<Lanes8>(
        _mm256_i32gather_epi32(COSINE_WORDS.data(), reinterpret_cast<__m256i>(value), sizeof(int32_t)));
}
KST_BLEND_INLINE Lanes8 cosineOf(Lanes8 value) {
    Lanes8 result;
    gatherCosines(value, result);
    return result;
}
#endif

namespace formula {

template <typename V> KST_BLEND_INLINE V source(V s, V) { return s; }
template <typename V> KST_BLEND_INLINE V multiply(V s, V d) { return (product(s, d) + 1) >> 8; }
template <typename V> KST_BLEND_INLINE V screen(V s, V d) { return 255 - ((product(255 - s, 255 - d) + 1) >> 8); }
template <typename V> KST_BLEND_INLINE V darken(V s, V d) { return minimum(s, d); }
template <typename V> KST_BLEND_INLINE V lighten(V s, V d) { return maximum(s, d); }
template <typename V> KST_BLEND_INLINE V difference(V s, V d) { return absolute(d - s); }
template <typename V> KST_BLEND_INLINE V exclusion(V s, V d) { return s + d - ((product(s, d) + 1) >> 7); }
template <typename V> KST_BLEND_INLINE V negation(V s, V d) { return 255 - absolute(255 - s - d); }
template <typename V> KST_BLEND_INLINE V interpolation(V s, V d) { return cosineOf(s) + cosineOf(d); }
template <typename V> KST_BLEND_INLINE V stamp(V s, V d) { return d + 2 * s - 256; }
template <typename V> KST_BLEND_INLINE V average(V s, V d) { return (s + d + 1) >> 1; }

// Twice the product below the middle of `chooser`, twice the screen above it.
template <typename V> KST_BLEND_INLINE V overlayBy(V chooser, V s, V d) {
    return choose(chooser < 128, (product(s, d) + 1) >> 7, 255 - ((product(255 - s, 255 - d) + 1) >> 7));
}
template <typename V> KST_BLEND_INLINE V overlay(V s, V d) { return overlayBy(d, s, d); }
template <typename V> KST_BLEND_INLINE V hardLight(V s, V d) { return overlayBy(s, s, d); }

template <typename V> KST_BLEND_INLINE V softLight(V s, V d) {
    const V m = (product(s, d) + 1) >> 8;
    return m + (product(d, 256 - ((product(255 - s, 255 - d) + 1) >> 8) - m) >> 8);
}

template <typename V> KST_BLEND_INLINE V dodgeOf(V x, V y) { return divideRounded(x * 256, 256 - y); }
template <typename V> KST_BLEND_INLINE V colorDodge(V s, V d) { return dodgeOf(d, s); }
template <typename V> KST_BLEND_INLINE V inverseColorDodge(V s, V d) { return dodgeOf(s, d); }

// Each lane needs only one of the two quotients, so the operands are chosen first and a
// single division serves.
template <typename V> KST_BLEND_INLINE V softDodgeOf(V x, V y) {
    const auto low = x + y <= 255;
    const V quotient = divideTruncated(choose(low, x * 128, (255 - y) * 128), choose(low, 256 - y, x + 1));
    return choose(low, quotient, 255 - quotient);
}
template <typename V> KST_BLEND_INLINE V softDodge(V s, V d) { return softDodgeOf(d, s); }
template <typename V> KST_BLEND_INLINE V softBurn(V s, V d) { return softDodgeOf(s, d); }

template <typename V> KST_BLEND_INLINE V burnOf(V x, V y) { return 255 - divideTruncated((255 - x) * 256, y + 1); }
template <typename V> KST_BLEND_INLINE V colorBurn(V s, V d) { return burnOf(d, s); }
template <typename V> KST_BLEND_INLINE V inverseColorBurn(V s, V d) { return burnOf(s, d); }

template <typename V> KST_BLEND_INLINE V reflectOf(V x, V y) { return divideTruncated(product(x, x), 256 - y); }
template <typename V> KST_BLEND_INLINE V reflect(V s, V d) { return reflectOf(d, s); }
template <typename V> KST_BLEND_INLINE V glow(V s, V d) { return reflectOf(s, d); }

template <typename V> KST_BLEND_INLINE V freezeOf(V x, V y) {
    return 255 - divideTruncated(product(255 - x, 255 - x), y + 1);
}
template <typename V> KST_BLEND_INLINE V freeze(V s, V d) { return freezeOf(d, s); }
template <typename V> KST_BLEND_INLINE V heat(V s, V d) { return freezeOf(s, d); }

template <typename V> KST_BLEND_INLINE V additive(V s, V d) { return s + d; }
template <typename V> KST_BLEND_INLINE V subtractive(V s, V d) { return s + d - 256; }

}  // namespace formula

}  // namespace kst

#pragma GCC diagnostic pop
