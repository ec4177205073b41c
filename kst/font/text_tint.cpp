#include "kst/font/text_tint.h"

#include "platform/cpu.h"

#if KST_X86
#include <immintrin.h>
#endif

namespace kst {

namespace {

// a × b / 255 rounded to the nearest, for a and b in 0…255.
uint32_t multiplyChannel(uint32_t a, uint32_t b) {
    const uint32_t product = a * b + 128;
    return (product + (product >> 8)) >> 8;
}

uint32_t tint(uint32_t source, uint32_t colour) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= multiplyChannel(source >> shift & 0xFF, colour >> shift & 0xFF) << shift;
    return result;
}

// The BLEND_ALPHA rule: d + floor((s − d) × a / 256) on each channel, a the source's alpha.
uint32_t blendAlpha(uint32_t source, uint32_t destination) {
    const int32_t alpha = static_cast<int32_t>(source >> 24);
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto s = static_cast<int32_t>(source >> shift & 0xFF);
        const auto d = static_cast<int32_t>(destination >> shift & 0xFF);
        result |= static_cast<uint32_t>(d + (((s - d) * alpha) >> 8)) << shift;
    }
    return result;
}

void tintedAlphaRowScalar(uint32_t* target, const uint32_t* source, int32_t count, void* colour) {
    for (int32_t i = 0; i < count; ++i) target[i] = tintedAlphaPixel(source[i], target[i], colour);
}

#if KST_X86

// Inlined into the row loop: a call per eight pixels cost more than their arithmetic.
#define KST_INLINE_AVX2 KST_TARGET_AVX2 inline __attribute__((always_inline))

// Two pixels in each 128-bit half, one channel in each 16-bit lane: the tint (none in opaque
// white, where a channel times 255 / 255 is itself), then t × a + d × (256 − a), which is
// 256 × d + (t − d) × a and fits 16 bits unsigned, shifted down by 8.
template <bool TINTED>
KST_INLINE_AVX2 __m256i tintedAlphaPairs(__m256i s, __m256i d, __m256i colour) {
    __m256i t = s;
    if constexpr (TINTED) {
        const __m256i product = _mm256_add_epi16(_mm256_mullo_epi16(s, colour), _mm256_set1_epi16(128));
        t = _mm256_srli_epi16(_mm256_add_epi16(product, _mm256_srli_epi16(product, 8)), 8);
    }
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(t, 0xFF), 0xFF);
    const __m256i weighted = _mm256_add_epi16(
        _mm256_mullo_epi16(t, alpha), _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(256), alpha)));
    return _mm256_srli_epi16(weighted, 8);
}

template <bool TINTED>
KST_INLINE_AVX2 __m256i tintedAlphaEight(__m256i s, __m256i d, __m256i colour) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low = tintedAlphaPairs<TINTED>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), colour);
    const __m256i high = tintedAlphaPairs<TINTED>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), colour);
    return _mm256_packus_epi16(low, high);
}

// Eight pixels at a time.
template <bool TINTED>
KST_INLINE_AVX2 void tintedAlphaEights(uint32_t* target, const uint32_t* source, int32_t count, uint32_t colour) {
    const __m256i lanes =
        _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int32_t>(colour)), _mm256_setzero_si256());
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + i), tintedAlphaEight<TINTED>(s, d, lanes));
    }
    const int32_t rest = count - i;
    if (rest == 0) return;
    // The last one to seven pixels through masked loads and stores, which touch no others.
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + i), mask);
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(target + i), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(target + i), mask, tintedAlphaEight<TINTED>(s, d, lanes));
}

KST_TARGET_AVX2 void tintedAlphaRowAvx2(uint32_t* target, const uint32_t* source, int32_t count, void* colour) {
    const uint32_t tint = *static_cast<uint32_t*>(colour);
    if (tint == 0xFFFFFFFF)
        tintedAlphaEights<false>(target, source, count, tint);
    else
        tintedAlphaEights<true>(target, source, count, tint);
}

#endif

}  // namespace

uint32_t tintedAlphaPixel(uint32_t source, uint32_t destination, void* colour) {
    return blendAlpha(tint(source, *static_cast<uint32_t*>(colour)), destination);
}

BlendRowFunction tintedAlphaRow() {
    static const BlendRowFunction row = [] {
        BlendRowFunction fastest = tintedAlphaRowScalar;
#if KST_X86
        if (cpuHas(CpuFeature::AVX2)) fastest = tintedAlphaRowAvx2;
#endif
        return fastest;
    }();
    return row;
}

}  // namespace kst
