/*
 * Blends rows four pixels at a time with SSE4.1, giving the same values as the scalar loops. Each
 * loop widens bytes to 16-bit lanes, does its arithmetic there, packs the lanes back and passes
 * the last zero to three pixels to its scalar counterpart. sse4RowLoops checks the processor
 * before handing the loops out, and an empty result makes the dispatcher keep the set it already
 * has.
 */
#include "platform/cpu.h"
#include "platform/pixels/put_rows.h"

#if KST_X86
#include <immintrin.h>
#endif

// Four pixels at a time. Each channel is widened to 16 bits and the rule
// d + floor((s − d) × w / 256) is computed as (s × w + d × (256 − w)) >> 8, which is the
// same value with no negative term and never exceeds 16 bits (at most 255 × 256).

namespace kst {

#if KST_X86

namespace {

#define KST_SSE4 KST_TARGET_SSE41

// Both weights must add up to 256. The shift has to be the logical one, because sums from 32768 up
// would count as negative in a signed lane. For s = 200, d = 100, weight 64: (12800 + 19200) >> 8
// = 125, as in mix.
KST_SSE4 inline __m128i weightedSum(__m128i s, __m128i d, __m128i weight, __m128i inverse) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, weight), _mm_mullo_epi16(d, inverse)), 8);
}

// Gives all ones in a pixel whose low 24 bits match the key, whatever its top byte, and zeros
// elsewhere. The byte-wise blends below rely on that to keep or replace whole pixels.
KST_SSE4 inline __m128i colourKeyMask(__m128i source) {
    const __m128i low24 = _mm_and_si128(source, _mm_set1_epi32(0x00FFFFFF));
    return _mm_cmpeq_epi32(low24, _mm_set1_epi32(0x00FF00FF));
}

// Each pixel's alpha repeated in its four 16-bit channel lanes.
KST_SSE4 inline __m128i spreadAlpha(__m128i widened) {
    // Arguments run from the highest byte down. Bytes 6 and 14 hold the two pixels' alphas after
    // widening, and -1 writes a zero, which keeps each lane between 0 and 255.
    const __m128i pattern = _mm_set_epi8(-1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6, -1, 6, -1, 6);
    return _mm_shuffle_epi8(widened, pattern);
}

KST_SSE4 void putRowAlphaSse4(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i sLow = _mm_unpacklo_epi8(s, zero), sHigh = _mm_unpackhi_epi8(s, zero);
        const __m128i aLow = spreadAlpha(sLow), aHigh = spreadAlpha(sHigh);
        const __m128i low = weightedSum(sLow, _mm_unpacklo_epi8(d, zero), aLow, _mm_sub_epi16(full, aLow));
        const __m128i high = weightedSum(sHigh, _mm_unpackhi_epi8(d, zero), aHigh, _mm_sub_epi16(full, aHigh));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_packus_epi16(low, high));
    }
    // For a count of 10 the loop stops at i = 8 and two pixels are left for this call.
    putRowAlpha(target + i, source + i, count - i, constantAlpha);
}

KST_SSE4 void putRowAddSse4(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_set1_epi16(static_cast<int16_t>(constantAlpha));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), k), 8);
        const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), k), 8);
        // The saturating byte addition does the capping at 255 that addScaled does with a
        // comparison.
        const __m128i sum = _mm_adds_epu8(d, _mm_packus_epi16(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_blendv_epi8(sum, d, colourKeyMask(s)));
    }
    putRowAdd(target + i, source + i, count - i, constantAlpha);
}

KST_SSE4 void putRowBlendSse4(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha) {
    // Needed here as well as in putRowBlend, because the vector loop would otherwise run with
    // weight 1.
    if (constantAlpha == 0) return;
    const __m128i zero = _mm_setzero_si128();
    const __m128i weight = _mm_set1_epi16(static_cast<int16_t>(constantAlpha + 1));
    // This is 256 minus the weight: 255 gives 256 and 0, leaving the source alone.
    const __m128i inverse = _mm_set1_epi16(static_cast<int16_t>(255 - constantAlpha));
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + i));
        const __m128i low = weightedSum(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), weight, inverse);
        const __m128i high = weightedSum(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), weight, inverse);
        const __m128i mixed = _mm_packus_epi16(low, high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm_blendv_epi8(mixed, d, colourKeyMask(s)));
    }
    putRowBlend(target + i, source + i, count - i, constantAlpha);
}

}  // namespace

// Callers test the alpha pointer for null, so the loops must be returned all together or not at
// all.
BlendingRowLoops sse4RowLoops() {
    if (!cpuHas(CpuFeature::SSE41)) return {};
    return {putRowAlphaSse4, putRowAddSse4, putRowBlendSse4};
}

#else

BlendingRowLoops sse4RowLoops() { return {}; }

#endif

}  // namespace kst
