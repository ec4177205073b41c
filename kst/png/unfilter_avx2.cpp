/*
 * Undoes PNG's Paeth filter in place on PNG_PAETH_ROWS rows at once, each row running one pixel
 * behind the row above it. The entry point checks pixel size and row width, then picks the 3-byte
 * or 4-byte build of the wave. Scalar steps fill the slanted left edge, the vector loop covers the
 * middle with one 32-bit lane per row, and scalar steps finish the slanted right edge. The row
 * just before the first must already be unfiltered, since the wave predicts from it.
 */
#include <cstring>

#include "kst/png/decoder.h"
#include "platform/cpu.h"

#if KST_X86
#include <immintrin.h>
#endif

// The Paeth wavefront (see unfilter.cpp) in 256-bit registers, eight rows to a register,
// on processors with AVX2: twice the pixels per operation of the SSE2 build, which every x86-64
// processor runs. Measured per pixel against the SSE2 build: 0.8 against 1.3 ns for 4-byte
// pixels, 1.1 against 1.4 ns for 3-byte ones.

namespace kst {

#if KST_X86

namespace {

#define KST_AVX2 KST_TARGET_AVX2

constexpr uint32_t WAVE_LANES = 8;
constexpr uint32_t WAVE_REGISTERS = PNG_PAETH_ROWS / WAVE_LANES;
static_assert(PNG_PAETH_ROWS % WAVE_LANES == 0, "whole registers of rows");

// The same predictor as the SSE2 build's, on 32 byte lanes; blends replace and/andnot/or.
KST_AVX2 inline __m256i paethPredictorBytes(__m256i left, __m256i up, __m256i upperLeft) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i upBelow = _mm256_subs_epu8(upperLeft, up);
    const __m256i leftBelow = _mm256_subs_epu8(upperLeft, left);
    // One of the two saturated differences is 0 in every byte, so the OR is |up - upperLeft|, the
    // predictor's distance to left.
    const __m256i distanceLeft = _mm256_or_si256(_mm256_subs_epu8(up, upperLeft), upBelow);
    const __m256i distanceUp = _mm256_or_si256(_mm256_subs_epu8(left, upperLeft), leftBelow);
    // The distance to upperLeft is the sum of the other two when left and up lie on the same side
    // of it, else their difference. Left 10, up 20 and upperLeft 12 give distances 8 and 2 on
    // opposite sides, so 6; up wins with 2.
    const __m256i signsDiffer =
        _mm256_xor_si256(_mm256_cmpeq_epi8(upBelow, zero), _mm256_cmpeq_epi8(leftBelow, zero));
    const __m256i leftOverUp = _mm256_subs_epu8(distanceLeft, distanceUp);
    const __m256i difference = _mm256_or_si256(leftOverUp, _mm256_subs_epu8(distanceUp, distanceLeft));
    // The sum may saturate at 255 without changing a comparison, as neither distance held against
    // it can exceed 255.
    const __m256i distanceUpperLeft =
        _mm256_blendv_epi8(_mm256_adds_epu8(distanceLeft, distanceUp), difference, signsDiffer);
    const __m256i leftWins =
        _mm256_cmpeq_epi8(_mm256_or_si256(leftOverUp, _mm256_subs_epu8(distanceLeft, distanceUpperLeft)), zero);
    const __m256i upWins = _mm256_cmpeq_epi8(_mm256_subs_epu8(distanceUp, distanceUpperLeft), zero);
    // Ties go to left, then up, then upperLeft, so left is blended in last.
    return _mm256_blendv_epi8(_mm256_blendv_epi8(upperLeft, up, upWins), left, leftWins);
}

// Loads four bytes even for a 3-byte pixel and clears the top one, which belongs to whatever
// follows the pixel.
template <uint32_t Bpp>
KST_AVX2 inline int pixelWord(const uint8_t* bytes) {
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return static_cast<int>(Bpp == 4 ? value : value & 0x00FFFFFFu);
}

// Writes the pixel's own bytes alone: the byte after a 3-byte pixel may be the next pixel's, still
// filtered.
template <uint32_t Bpp>
KST_AVX2 inline void storeWord(uint8_t* bytes, int word) {
    std::memcpy(bytes, &word, Bpp);
}

template <uint32_t Bpp>
KST_AVX2 void unfilterPaethWave(uint8_t* first, uint32_t stride, uint32_t pixels) {
    constexpr uint32_t ramp = PNG_PAETH_ROWS - 1;
    uint8_t* rows[PNG_PAETH_ROWS];
    for (uint32_t r = 0; r < PNG_PAETH_ROWS; ++r) rows[r] = first + r * stride;
    const uint8_t* above = first - stride;
    // At one step row r handles pixel step - r. Its left and upper neighbours were finished one
    // step earlier and its upper-left two, so the rows of a step do not depend on each other.
    auto rampStep = [&](uint32_t step) {
        for (uint32_t r = 0; r < PNG_PAETH_ROWS; ++r) {
            if (step >= r && step - r < pixels) pngPaethPixel(rows[r], r ? rows[r - 1] : above, step - r, Bpp);
        }
    };
    for (uint32_t step = 0; step < ramp; ++step) rampStep(step);
    // Lane r starts from its row's pixel ramp - 1 - r and the pixel above it (0 before a row's start).
    alignas(32) int32_t lanes[2][PNG_PAETH_ROWS];
    for (uint32_t r = 0; r < PNG_PAETH_ROWS; ++r) {
        const uint32_t pixel = ramp - 1 - r;
        // The last row has no finished pixel yet; `pixel` has wrapped around there and must not be
        // used.
        lanes[0][r] = r < ramp ? pixelWord<Bpp>(rows[r] + pixel * Bpp) : 0;
        lanes[1][r] = r < ramp ? pixelWord<Bpp>((r ? rows[r - 1] : above) + pixel * Bpp) : 0;
    }
    __m256i left[WAVE_REGISTERS], upperLeft[WAVE_REGISTERS];
    for (uint32_t g = 0; g < WAVE_REGISTERS; ++g) {
        left[g] = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes[0] + g * WAVE_LANES));
        upperLeft[g] = _mm256_load_si256(reinterpret_cast<const __m256i*>(lanes[1] + g * WAVE_LANES));
    }
    const __m256i towardsLater = _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6);
    uint32_t step = ramp;
    for (; step < pixels; ++step) {
        // Row r's pixel above is the one lane r - 1 finished in the step before; the first lane
        // takes the next pixel of the row above the wave.
        __m256i carried = _mm256_castsi128_si256(_mm_cvtsi32_si128(pixelWord<Bpp>(above + step * Bpp)));
        for (uint32_t g = 0; g < WAVE_REGISTERS; ++g) {
            // Moves each lane's pixel to the lane below it in the wave. Old lane 7 lands in lane
            // 0, where `carried` takes it to the next register, so this must happen before left[g]
            // is overwritten.
            const __m256i rotated = _mm256_permutevar8x32_epi32(left[g], towardsLater);
            const __m256i up = _mm256_blend_epi32(rotated, carried, 0x01);
            carried = rotated;
            uint8_t* const* lane = rows + g * WAVE_LANES;
            // Lane k of register g is row 8g + k at pixel s - k. As step is at least ramp, the
            // index cannot fall below 0.
            const uint32_t s = step - g * WAVE_LANES;
            const __m256i raw = _mm256_setr_epi32(
                pixelWord<Bpp>(lane[0] + s * Bpp), pixelWord<Bpp>(lane[1] + (s - 1) * Bpp),
                pixelWord<Bpp>(lane[2] + (s - 2) * Bpp), pixelWord<Bpp>(lane[3] + (s - 3) * Bpp),
                pixelWord<Bpp>(lane[4] + (s - 4) * Bpp), pixelWord<Bpp>(lane[5] + (s - 5) * Bpp),
                pixelWord<Bpp>(lane[6] + (s - 6) * Bpp), pixelWord<Bpp>(lane[7] + (s - 7) * Bpp));
            left[g] = _mm256_add_epi8(raw, paethPredictorBytes(left[g], up, upperLeft[g]));
            upperLeft[g] = up;
            const __m128i low = _mm256_castsi256_si128(left[g]);
            const __m128i high = _mm256_extracti128_si256(left[g], 1);
            // Stored at every step, because the closing scalar steps read their neighbours from
            // the rows, not from the registers.
            storeWord<Bpp>(lane[0] + s * Bpp, _mm_cvtsi128_si32(low));
            storeWord<Bpp>(lane[1] + (s - 1) * Bpp, _mm_extract_epi32(low, 1));
            storeWord<Bpp>(lane[2] + (s - 2) * Bpp, _mm_extract_epi32(low, 2));
            storeWord<Bpp>(lane[3] + (s - 3) * Bpp, _mm_extract_epi32(low, 3));
            storeWord<Bpp>(lane[4] + (s - 4) * Bpp, _mm_cvtsi128_si32(high));
            storeWord<Bpp>(lane[5] + (s - 5) * Bpp, _mm_extract_epi32(high, 1));
            storeWord<Bpp>(lane[6] + (s - 6) * Bpp, _mm_extract_epi32(high, 2));
            storeWord<Bpp>(lane[7] + (s - 7) * Bpp, _mm_extract_epi32(high, 3));
        }
    }
    for (; step < pixels + ramp; ++step) rampStep(step);
}

}  // namespace

// Takes `length` in bytes and returns false with the rows untouched when it declines. Testing bpp
// first keeps a zero from the modulo, and the minimum width guarantees that every starting lane
// has its pixel.
bool pngUnfilterPaethRowsAvx2(uint8_t* first, uint32_t stride, uint32_t length, int32_t bytesPerPixel) {
    const auto bpp = static_cast<uint32_t>(bytesPerPixel);
    if ((bpp != 3 && bpp != 4) || length % bpp != 0 || length / bpp < PNG_PAETH_ROWS) return false;
    if (bpp == 4) {
        unfilterPaethWave<4>(first, stride, length / 4);
    } else {
        unfilterPaethWave<3>(first, stride, length / 3);
    }
    return true;
}

#else

bool pngUnfilterPaethRowsAvx2(uint8_t*, uint32_t, uint32_t, int32_t) { return false; }

#endif

}  // namespace kst
