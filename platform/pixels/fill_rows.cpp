/*
 * Sets rows of 4-byte pixels to one value, leaving the bytes between a row's last pixel and the
 * next row as they were. fastestFillRows hands callers one function pointer: the AVX2 loop when
 * fillRowsAvx2 returns it, fillRowsPlain when that is null. Both loops write the same pixels.
 */
#include "platform/pixels/fill_rows.h"

#include "platform/cpu.h"

#if KST_X86
#include <immintrin.h>
#endif

namespace kst {

void fillRowsPlain(uint8_t* first, ptrdiff_t pitch, int32_t rows, size_t count, uint32_t pixel) {
    for (int32_t y = 0; y < rows; ++y, first += pitch) {
        auto* row = reinterpret_cast<uint32_t*>(first);
        for (size_t x = 0; x < count; ++x) row[x] = pixel;
    }
}

#if KST_X86

namespace {

// Words up to a 32-byte boundary, aligned stores four at a time and then one at a time,
// words again for the rest.
KST_TARGET_AVX2 void fillRowsWithAvx2(uint8_t* first, ptrdiff_t pitch, int32_t rows, size_t count, uint32_t pixel) {
    const __m256i lanes = _mm256_set1_epi32(static_cast<int>(pixel));
    for (int32_t y = 0; y < rows; ++y, first += pitch) {
        auto* row = reinterpret_cast<uint32_t*>(first);
        size_t x = 0;
        // An aligned store faults off a 32-byte boundary, and the pitch may shift each row's
        // start, so this runs for every row: a start 8 bytes past a boundary takes up to six
        // single pixels first.
        for (; x < count && (reinterpret_cast<uintptr_t>(row + x) & 31) != 0; ++x) row[x] = pixel;
        for (; x + 32 <= count; x += 32) {
            auto* at = reinterpret_cast<__m256i*>(row + x);
            _mm256_store_si256(at, lanes);
            _mm256_store_si256(at + 1, lanes);
            _mm256_store_si256(at + 2, lanes);
            _mm256_store_si256(at + 3, lanes);
        }
        for (; x + 8 <= count; x += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(row + x), lanes);
        for (; x < count; ++x) row[x] = pixel;
    }
}

}  // namespace

FillRows fillRowsAvx2() { return cpuHas(CpuFeature::AVX2) ? fillRowsWithAvx2 : nullptr; }

#else

FillRows fillRowsAvx2() { return nullptr; }

#endif

FillRows fastestFillRows() {
    static const FillRows chosen = fillRowsAvx2() ? fillRowsAvx2() : fillRowsPlain;
    return chosen;
}

}  // namespace kst
