/*
 * Runs the alpha, add and blend put modes on eight 4-byte pixels per step. Each step widens the
 * colour bytes to 16 bits, multiplies and shifts them, then packs them back to bytes. What is left
 * of a row, fewer than eight pixels, goes to the scalar loop of the same mode, and avx2RowLoops
 * hands the three loops out.
 */
#include "platform/cpu.h"
#include "platform/pixels/put_rows.h"

#if KST_X86
#include <immintrin.h>
#endif

// Eight pixels at a time, the same arithmetic as the SSE4.1 loops. The unpack and pack
// instructions work within each 128-bit half, so pixels come back in their own places.

namespace kst {

#if KST_X86

namespace {

#define KST_AVX2 KST_TARGET_AVX2

// The two weights must add up to 256. The largest sum is then 255 * 256 = 65280, which fits an
// unsigned 16-bit lane, and the shift must be logical because such a sum has its top bit set.
KST_AVX2 inline __m256i weightedSum(__m256i s, __m256i d, __m256i weight, __m256i inverse) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, weight), _mm256_mullo_epi16(d, inverse)), 8);
}

// Gives all ones for each key pixel and zeros for the others; the alpha byte plays no part.
KST_AVX2 inline __m256i colourKeyMask(__m256i source) {
    const __m256i low24 = _mm256_and_si256(source, _mm256_set1_epi32(0x00FFFFFF));
    return _mm256_cmpeq_epi32(low24, _mm256_set1_epi32(0x00FF00FF));
}

// Copies each pixel's alpha into all four of its lanes. After widening, the alphas of the two
// pixels in a half sit at bytes 6 and 14, and -1 clears the upper byte of a lane.
KST_AVX2 inline __m256i spreadAlpha(__m256i widened) {
    const __m256i pattern = _mm256_set_epi8(-1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6, -1, 6, -1, 6,  //
                                            -1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6, -1, 6, -1, 6);
    return _mm256_shuffle_epi8(widened, pattern);
}

KST_AVX2 void putRowAlphaAvx2(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(256);
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
        const __m256i sLow = _mm256_unpacklo_epi8(s, zero), sHigh = _mm256_unpackhi_epi8(s, zero);
        const __m256i aLow = spreadAlpha(sLow), aHigh = spreadAlpha(sHigh);
        // With alpha 128, source 200 and target 100 give (25600 + 12800) >> 8 = 150. Alpha 0
        // leaves the target exactly as it was.
        const __m256i low = weightedSum(sLow, _mm256_unpacklo_epi8(d, zero), aLow, _mm256_sub_epi16(full, aLow));
        const __m256i high =
            weightedSum(sHigh, _mm256_unpackhi_epi8(d, zero), aHigh, _mm256_sub_epi16(full, aHigh));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), _mm256_packus_epi16(low, high));
    }
    // For 19 pixels, two steps cover 16 and the scalar loop takes the last 3.
    putRowAlpha(target + i, source + i, count - i, constantAlpha);
}

KST_AVX2 void putRowAddAvx2(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i k = _mm256_set1_epi16(static_cast<int16_t>(constantAlpha));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
        const __m256i low = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), k), 8);
        const __m256i high = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), k), 8);
        // The addition saturates: source 200 at constant alpha 255 contributes 199, and on a
        // target of 100 the result stops at 255.
        const __m256i sum = _mm256_adds_epu8(d, _mm256_packus_epi16(low, high));
        // Key pixels were computed along with the rest, so the mask puts the old target back in
        // their places.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), _mm256_blendv_epi8(sum, d, colourKeyMask(s)));
    }
    putRowAdd(target + i, source + i, count - i, constantAlpha);
}

KST_AVX2 void putRowBlendAvx2(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha) {
    // Needed because the weights would be 1 and 255 here, which turns a target of 100 under a
    // source of 0 into 99.
    if (constantAlpha == 0) return;
    const __m256i zero = _mm256_setzero_si256();
    // The added 1 makes the weights total 256, so constant alpha 255 yields the source unchanged.
    const __m256i weight = _mm256_set1_epi16(static_cast<int16_t>(constantAlpha + 1));
    const __m256i inverse = _mm256_set1_epi16(static_cast<int16_t>(255 - constantAlpha));
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
        const __m256i low =
            weightedSum(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), weight, inverse);
        const __m256i high =
            weightedSum(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), weight, inverse);
        const __m256i mixed = _mm256_packus_epi16(low, high);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), _mm256_blendv_epi8(mixed, d, colourKeyMask(s)));
    }
    putRowBlend(target + i, source + i, count - i, constantAlpha);
}

}  // namespace

BlendingRowLoops avx2RowLoops() {
    // Without this check a processor lacking AVX2 would stop on an illegal instruction.
    if (!cpuHas(CpuFeature::AVX2)) return {};
    return {putRowAlphaAvx2, putRowAddAvx2, putRowBlendAvx2};
}

#else

BlendingRowLoops avx2RowLoops() { return {}; }

#endif

}  // namespace kst
