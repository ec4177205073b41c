#pragma once
// BLEND_NORMAL a row at a time, in whole numbers. Its mixed pixels are
// round((1 − c) × d + c × s) with c = sA / 255 in single precision (blend_frame.h). That c
// differs from the exact quotient by under 2^-24, so the sum differs from
// (d × (255 − sA) + s × sA) / 255 by under 2^-16, while that quotient, a whole number over
// the odd 255, lies at least 1/510 from every half: both round to the same byte. The quotient
// rounds as (t + (t >> 8)) >> 8 with t = x + 128, in 16 bits for every x up to 255 × 255
// (the same as the high half of t × 257).
// sA = 0 and sA = 255 fall out of the same sum (d and s); only the alpha byte differs: the
// destination's unless sA is 255, when it is the source's 255.
//
// OverLanes<N> works on N pixels of 32 bits at once, two channels to a lane as 16-bit
// halves; it is forced inline so that it compiles for the instruction set of the row
// function it ends up in. The tests hold every width to blendNormal for every alpha and
// channel pair.

#include <cstdint>
#include <cstring>

#include "kst/imaging/blend_arithmetic.h"
#include "platform/cpu.h"

#if KST_X86
#include <immintrin.h>
#endif

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace kst {

#if KST_X86
// Compiled for AVX2 wherever it is included; only the AVX2 row reaches it. The lanes go in and
// out by reference, which passes the same way whatever the caller's target.
using SixteenHalves = uint16_t __attribute__((vector_size(32)));
KST_TARGET_AVX2 inline void highHalfTimes257(const SixteenHalves& value, SixteenHalves& result) {
    result = (SixteenHalves)_mm256_mulhi_epu16((__m256i)value, _mm256_set1_epi16(257));
}

// Whether eight source pixels are all clear (the target stays) or all opaque (they are the
// result), the two cases that fill most of a sprite.
enum class EightAlphas { CLEAR, MIXED, OPAQUE };
using EightPixels = uint32_t __attribute__((vector_size(32)));
KST_TARGET_AVX2 inline EightAlphas eightAlphasOf(const EightPixels& source) {
    const __m256i pixels = (__m256i)source, alphas = _mm256_set1_epi32(static_cast<int>(0xFF000000));
    if (_mm256_testz_si256(pixels, alphas)) return EightAlphas::CLEAR;
    return _mm256_testc_si256(pixels, alphas) ? EightAlphas::OPAQUE : EightAlphas::MIXED;
}
#endif

template <int N> struct OverLanes {
    // typedef, not using: GCC drops vector_size from an alias whose size depends on N.
    typedef uint32_t Pixels __attribute__((vector_size(4 * N)));
    typedef uint16_t Halves __attribute__((vector_size(4 * N)));

    // round(x / 255) in each 16-bit half: the high half of (x + 128) × 257, which is
    // (t + (t >> 8)) >> 8 for t = x + 128, in one multiply where the instruction set has it.
    KST_BLEND_INLINE static Halves divideBy255(Halves x) {
        const Halves t = x + 128;
#if KST_X86
        if constexpr (N == 4) {
            return (Halves)_mm_mulhi_epu16((__m128i)t, _mm_set1_epi16(257));
        } else if constexpr (N == 8) {
            SixteenHalves result;
            highHalfTimes257((SixteenHalves)t, result);
            return (Halves)result;
        }
#endif
        return (t + (t >> 8)) >> 8;
    }

    // Blue and red, and green and alpha, each pair as two halves of a lane. (Lambdas would
    // not be compiled for the row function's instruction set.)
    KST_BLEND_INLINE static Halves evenOf(Pixels p) { return (Halves)(p & 0x00FF00FF); }
    KST_BLEND_INLINE static Halves oddOf(Pixels p) { return ((Halves)p) >> 8; }

    KST_BLEND_INLINE static Pixels over(Pixels s, Pixels d) {
        const Pixels alpha = s >> 24;
        const Halves cover = (Halves)(alpha | alpha << 16);
        const Halves keep = 255 - cover;
        const Halves blueRed = divideBy255(evenOf(d) * keep + evenOf(s) * cover);
        const Halves greenAlpha = divideBy255(oddOf(d) * keep + oddOf(s) * cover);
        const Pixels color = ((Pixels)blueRed | (Pixels)greenAlpha << 8) & 0x00FFFFFF;
        return color | ((d | (Pixels)(alpha == 255)) & 0xFF000000);
    }

    KST_BLEND_INLINE static void overLanes(uint32_t* target, const uint32_t* source) {
        Pixels s, d;
        std::memcpy(&s, source, sizeof s);
#if KST_X86
        if constexpr (N == 8) {
            const EightAlphas alphas = eightAlphasOf((EightPixels)s);
            if (alphas == EightAlphas::CLEAR) return;
            if (alphas == EightAlphas::OPAQUE) {
                std::memcpy(target, &s, sizeof s);
                return;
            }
        }
#endif
        std::memcpy(&d, target, sizeof d);
        const Pixels result = over(s, d);
        std::memcpy(target, &result, sizeof result);
    }

    // A whole row, the source over the target; the last few pixels go through the lanes from a
    // padded copy.
    KST_BLEND_INLINE static void overRow(uint32_t* target, const uint32_t* source, int32_t count) {
        int32_t i = 0;
        for (; i + N <= count; i += N) overLanes(target + i, source + i);
        if (i == count) return;
        uint32_t lastSource[N] = {}, lastTarget[N] = {};
        const size_t bytes = static_cast<size_t>(count - i) * 4;
        std::memcpy(lastSource, source + i, bytes);
        std::memcpy(lastTarget, target + i, bytes);
        overLanes(lastTarget, lastSource);
        std::memcpy(target + i, lastTarget, bytes);
    }
};

}  // namespace kst

#pragma GCC diagnostic pop
