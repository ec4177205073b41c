#include "kst/filter/convolve_rows.h"
#include "platform/cpu.h"

#if KST_X86
#include <immintrin.h>
#endif

namespace kst {

#if KST_X86

namespace {

// The sums of 16 bytes from byte `i` on: each neighbour's bytes widened to 16 bits, times
// its weight, added. 16-bit lanes wrap, but the caller's range check keeps every true sum
// inside them, so the wrapped sum is the sum.
KST_TARGET_AVX2 inline __m256i sums16(const uint8_t* const rows[3], int32_t i, const __m256i weights[9]) {
    __m256i sum = _mm256_setzero_si256();
    for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[dy + 1] + i + dx * 4));
            sum = _mm256_add_epi16(sum, _mm256_mullo_epi16(_mm256_cvtepu8_epi16(bytes), weights[3 * (dx + 1) + (dy + 1)]));
        }
    return sum;
}

KST_TARGET_AVX2 void tableRowAvx2(uint8_t* out, const uint8_t* const rows[3], int32_t width, const int32_t* weights,
                                  const uint8_t* table, int32_t lowest) {
    __m256i lanes[9];
    for (int k = 0; k < 9; ++k) lanes[k] = _mm256_set1_epi16(static_cast<int16_t>(weights[k]));
    const int32_t end = (width - 1) * 4;  // the bytes of pixels 1…width − 2
    int32_t i = 4;
    alignas(32) int16_t sums[16];
    for (; i + 16 <= end; i += 16) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(sums), sums16(rows, i, lanes));
        for (int32_t k = 0; k < 16; k += 4) {
            out[i + k] = table[sums[k] - lowest];
            out[i + k + 1] = table[sums[k + 1] - lowest];
            out[i + k + 2] = table[sums[k + 2] - lowest];
        }
    }
    if (i < end) {  // the last pixels, through the plain loop over a row that starts earlier
        const int32_t first = i / 4 - 1;
        const uint8_t* const shifted[3] = {rows[0] + first * 4, rows[1] + first * 4, rows[2] + first * 4};
        convolveTableRowPlain(out + first * 4, shifted, width - first, weights, table, lowest);
    }
}

}  // namespace

ConvolveTableRow convolveTableRowAvx2(int32_t low, int32_t high) {
    if (!cpuHas(CpuFeature::AVX2) || low < INT16_MIN || high > INT16_MAX) return nullptr;
    return tableRowAvx2;
}

#else

ConvolveTableRow convolveTableRowAvx2(int32_t, int32_t) { return nullptr; }

#endif

}  // namespace kst
