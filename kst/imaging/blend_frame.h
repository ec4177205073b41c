#pragma once
// The frame the engine's blend functions share: the source alpha acts as coverage, a
// per-channel formula gives the blended value, and partial coverage mixes that value with
// the destination. The formula runs on all four channels of the pixel at once. Drawing by
// mode id uses the same frame a row at a time (blend_row_frame.h).

#include <array>
#include <cmath>
#include <cstdint>

#include "kst/imaging/blend_arithmetic.h"
#include "platform/cpu.h"

#if KST_X86
#include <emmintrin.h>
#endif

namespace kst {

// A per-channel blend formula over the four channels of a pixel.
using ChannelsFormula = Channels (*)(Channels s, Channels d);

// Only this parameter value (4-byte pixels) turns the coverage frame on.
inline constexpr int32_t FRAMED_BYTES_PER_PIXEL = 4;

inline bool framed(void* parameter) {
    return parameter && *static_cast<const int32_t*>(parameter) == FRAMED_BYTES_PER_PIXEL;
}

// sA / 255 in single precision for every alpha: exactly 1 for 255, below 0.001 only for 0.
inline constexpr std::array<float, 256> BLEND_COVERAGE = [] {
    std::array<float, 256> table{};
    for (int alpha = 0; alpha < 256; ++alpha) table[alpha] = static_cast<float>(alpha / 255.0);
    return table;
}();

inline float coverageOf(uint32_t source) { return BLEND_COVERAGE[source >> 24]; }

inline uint32_t channelOf(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// The pixel's blue, green, red and alpha bytes as four lanes.
KST_BLEND_INLINE Channels unpackChannels(uint32_t pixel) {
#if KST_X86
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(pixel));
    return reinterpret_cast<Channels>(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
#else
    const auto byte = [pixel](int shift) { return static_cast<int32_t>((pixel >> shift) & 0xFF); };
    return Channels{byte(0), byte(8), byte(16), byte(24)};
#endif
}

// Four lanes back into a pixel, each limited to 0…255 by the saturating packs.
KST_BLEND_INLINE uint32_t packChannels(Channels channels) {
#if KST_X86
    const __m128i words = _mm_packs_epi32(reinterpret_cast<__m128i>(channels), reinterpret_cast<__m128i>(channels));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    const Channels bytes = minimum(maximum(channels, Channels{}), Channels{} + 255);
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
#endif
}

// The two weights of each partial coverage c, each twice over for the two double lanes:
// 1 − c, 1 − c, c, c.
struct alignas(16) CoverageWeights {
    double keep[2];
    double cover[2];
};

inline constexpr std::array<CoverageWeights, 256> BLEND_WEIGHTS = [] {
    std::array<CoverageWeights, 256> table{};
    for (int alpha = 0; alpha < 256; ++alpha) {
        const double c = BLEND_COVERAGE[alpha];
        table[alpha] = {{1.0 - c, 1.0 - c}, {c, c}};
    }
    return table;
}();

// (1 − c) × d + c × v per lane with c the coverage of `alpha`, rounded to the nearest
// integer with ties to even (the conversion's default rounding). In double precision the sum
// is exact: c has a 24-bit mantissa and is at least 1/255, so both products and their sum
// fit in 40 bits.
KST_BLEND_INLINE Channels mixChannels(uint32_t alpha, Channels destination, Channels blended) {
#if KST_X86
    const __m128d keep = _mm_load_pd(BLEND_WEIGHTS[alpha].keep);
    const __m128d c = _mm_load_pd(BLEND_WEIGHTS[alpha].cover);
    const __m128i d = reinterpret_cast<__m128i>(destination), v = reinterpret_cast<__m128i>(blended);
    const __m128d low = _mm_add_pd(_mm_mul_pd(keep, _mm_cvtepi32_pd(d)), _mm_mul_pd(c, _mm_cvtepi32_pd(v)));
    const __m128d high = _mm_add_pd(_mm_mul_pd(keep, _mm_cvtepi32_pd(_mm_srli_si128(d, 8))),
                                    _mm_mul_pd(c, _mm_cvtepi32_pd(_mm_srli_si128(v, 8))));
    return reinterpret_cast<Channels>(_mm_unpacklo_epi64(_mm_cvtpd_epi32(low), _mm_cvtpd_epi32(high)));
#else
    const double keep = BLEND_WEIGHTS[alpha].keep[0], c = BLEND_WEIGHTS[alpha].cover[0];
    const auto mix = [&](int lane) {
        return static_cast<int32_t>(std::nearbyint(keep * destination[lane] + c * blended[lane]));
    };
    return Channels{mix(0), mix(1), mix(2), mix(3)};
#endif
}

template <ChannelsFormula formula>
uint32_t blendFramed(uint32_t source, uint32_t destination, void* parameter) {
    // The formula's values limited to 0…255; the alpha lane holds the formula on the alphas.
    const uint32_t blended = packChannels(formula(unpackChannels(source), unpackChannels(destination)));
    if (!framed(parameter)) return (source & 0xFF000000) | (blended & 0x00FFFFFF);
    // Coverage below 0.001 means sA = 0 and coverage 1 means sA = 255, so the alpha decides.
    const uint32_t alpha = source >> 24;
    if (alpha == 0) return destination;
    if (alpha == 255) return blended;
    const uint32_t mixed =
        packChannels(mixChannels(alpha, unpackChannels(destination), unpackChannels(blended)));
    return (destination & 0xFF000000) | (mixed & 0x00FFFFFF);
}

}  // namespace kst
