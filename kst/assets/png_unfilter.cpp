#include <cstdlib>
#include <cstring>

#include "kst/assets/png_decoder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

// Scanline filters of the PNG standard, undone a whole row at a time. Every byte comes out as
// the standard's byte-by-byte rule gives it: left is the byte bytesPerPixel back in the row,
// up the byte above, upper-left the byte above left; missing neighbours count as 0.
// Sub, Average and Paeth chain each pixel to the one before it, so for 3- and 4-byte pixels
// (8-bit RGB and RGBA, most pictures) they run one whole pixel per step in vector registers.

namespace kst {

namespace {

uint8_t paethPredictor(int32_t left, int32_t up, int32_t upperLeft) {
    const int32_t distanceLeft = std::abs(up - upperLeft);
    const int32_t distanceUp = std::abs(left - upperLeft);
    const int32_t distanceUpperLeft = std::abs(left + up - 2 * upperLeft);
    if (distanceLeft <= distanceUp && distanceLeft <= distanceUpperLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(distanceUp <= distanceUpperLeft ? up : upperLeft);
}

void unfilterSub(uint8_t* row, uint32_t length, uint32_t bpp) {
    for (uint32_t i = bpp; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
}

void unfilterUp(uint8_t* row, const uint8_t* previous, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + previous[i]);
}

void unfilterAverage(uint8_t* row, const uint8_t* previous, uint32_t length, uint32_t bpp) {
    const uint32_t head = bpp < length ? bpp : length;
    for (uint32_t i = 0; i < head; ++i) row[i] = static_cast<uint8_t>(row[i] + (previous[i] >> 1));
    for (uint32_t i = bpp; i < length; ++i) {
        row[i] = static_cast<uint8_t>(row[i] + ((row[i - bpp] + previous[i]) >> 1));
    }
}

void unfilterAverageFirstRow(uint8_t* row, uint32_t length, uint32_t bpp) {
    for (uint32_t i = bpp; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + (row[i - bpp] >> 1));
}

void unfilterPaeth(uint8_t* row, const uint8_t* previous, uint32_t length, uint32_t bpp) {
    const uint32_t head = bpp < length ? bpp : length;
    for (uint32_t i = 0; i < head; ++i) row[i] = static_cast<uint8_t>(row[i] + previous[i]);
    for (uint32_t i = bpp; i < length; ++i) {
        row[i] = static_cast<uint8_t>(row[i] + paethPredictor(row[i - bpp], previous[i], previous[i - bpp]));
    }
}

#if defined(__SSE2__)

// A pixel of Bpp bytes (3 or 4) in the low lanes of a register, the other lanes zero. A
// 3-byte pixel with a byte after it in the row is read as one word, then masked: copying three
// single bytes would go through memory and stall the chain.
template <uint32_t Bpp>
__m128i loadPixel(const uint8_t* bytes, bool wordFits) {
    uint32_t value = 0;
    if (Bpp == 4 || wordFits) {
        std::memcpy(&value, bytes, 4);
        value &= Bpp == 4 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    } else {
        std::memcpy(&value, bytes, Bpp);
    }
    return _mm_cvtsi32_si128(static_cast<int>(value));
}

template <uint32_t Bpp>
void storePixel(uint8_t* bytes, __m128i pixel) {
    const auto value = static_cast<uint32_t>(_mm_cvtsi128_si32(pixel));
    std::memcpy(bytes, &value, Bpp);
}

template <uint32_t Bpp>
void unfilterSubPixels(uint8_t* row, uint32_t length) {
    __m128i left = _mm_setzero_si128();
    for (uint32_t i = 0; i < length; i += Bpp) {
        left = _mm_add_epi8(loadPixel<Bpp>(row + i, i + 4 <= length), left);
        storePixel<Bpp>(row + i, left);
    }
}

template <uint32_t Bpp>
void unfilterAveragePixels(uint8_t* row, const uint8_t* previous, uint32_t length) {
    const __m128i one = _mm_set1_epi8(1);
    __m128i left = _mm_setzero_si128();
    for (uint32_t i = 0; i < length; i += Bpp) {
        const __m128i up = loadPixel<Bpp>(previous + i, i + 4 <= length);
        // _mm_avg_epu8 rounds up; the filter rounds down.
        const __m128i average = _mm_sub_epi8(_mm_avg_epu8(left, up), _mm_and_si128(_mm_xor_si128(left, up), one));
        left = _mm_add_epi8(loadPixel<Bpp>(row + i, i + 4 <= length), average);
        storePixel<Bpp>(row + i, left);
    }
}

__m128i absolute16(__m128i value) { return _mm_max_epi16(value, _mm_sub_epi16(_mm_setzero_si128(), value)); }

// Chooses, lane by lane, `whenSet` where mask is all ones and `otherwise` elsewhere.
__m128i select(__m128i mask, __m128i whenSet, __m128i otherwise) {
    return _mm_or_si128(_mm_and_si128(mask, whenSet), _mm_andnot_si128(mask, otherwise));
}

// Channels in 16-bit lanes. With p = left + up - upperLeft the three distances are
// |up - upperLeft|, |left - upperLeft| and |left + up - 2 upperLeft|.
template <uint32_t Bpp>
void unfilterPaethPixels(uint8_t* row, const uint8_t* previous, uint32_t length) {
    const __m128i zero = _mm_setzero_si128();
    __m128i left = zero;
    __m128i upperLeft = zero;
    for (uint32_t i = 0; i < length; i += Bpp) {
        const bool wordFits = i + 4 <= length;
        const __m128i up = _mm_unpacklo_epi8(loadPixel<Bpp>(previous + i, wordFits), zero);
        const __m128i upMinusUpperLeft = _mm_sub_epi16(up, upperLeft);
        const __m128i leftMinusUpperLeft = _mm_sub_epi16(left, upperLeft);
        const __m128i distanceLeft = absolute16(upMinusUpperLeft);
        const __m128i distanceUp = absolute16(leftMinusUpperLeft);
        const __m128i distanceUpperLeft = absolute16(_mm_add_epi16(upMinusUpperLeft, leftMinusUpperLeft));
        const __m128i notLeft =
            _mm_or_si128(_mm_cmpgt_epi16(distanceLeft, distanceUp), _mm_cmpgt_epi16(distanceLeft, distanceUpperLeft));
        const __m128i upperLeftWins = _mm_cmpgt_epi16(distanceUp, distanceUpperLeft);
        const __m128i predictor = select(notLeft, select(upperLeftWins, upperLeft, up), left);
        const __m128i pixel = _mm_add_epi8(loadPixel<Bpp>(row + i, wordFits), _mm_packus_epi16(predictor, predictor));
        storePixel<Bpp>(row + i, pixel);
        left = _mm_unpacklo_epi8(pixel, zero);
        upperLeft = up;
    }
}

// Paeth on one pixel (all its bytes) of a row, by the byte rule.
void paethPixel(uint8_t* row, const uint8_t* above, uint32_t pixel, uint32_t bpp) {
    for (uint32_t i = pixel * bpp; i < (pixel + 1) * bpp; ++i) {
        const int32_t left = pixel ? row[i - bpp] : 0;
        const int32_t upperLeft = pixel ? above[i - bpp] : 0;
        row[i] = static_cast<uint8_t>(row[i] + paethPredictor(left, above[i], upperLeft));
    }
}

// The Paeth predictor on 16 byte lanes. The distance |left + up - 2 upperLeft| would need
// 9 bits; it is the sum of the other two distances when up - upperLeft and left - upperLeft
// have the same sign, else their difference. A saturated sum still compares at or above
// either of them, which is all the choice needs.
__m128i paethPredictorBytes(__m128i left, __m128i up, __m128i upperLeft) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i upBelow = _mm_subs_epu8(upperLeft, up);  // non-zero where up < upperLeft
    const __m128i leftBelow = _mm_subs_epu8(upperLeft, left);
    const __m128i distanceLeft = _mm_or_si128(_mm_subs_epu8(up, upperLeft), upBelow);
    const __m128i distanceUp = _mm_or_si128(_mm_subs_epu8(left, upperLeft), leftBelow);
    const __m128i signsDiffer = _mm_xor_si128(_mm_cmpeq_epi8(upBelow, zero), _mm_cmpeq_epi8(leftBelow, zero));
    const __m128i difference =
        _mm_or_si128(_mm_subs_epu8(distanceLeft, distanceUp), _mm_subs_epu8(distanceUp, distanceLeft));
    const __m128i distanceUpperLeft = select(signsDiffer, difference, _mm_adds_epu8(distanceLeft, distanceUp));
    const __m128i leftWins = _mm_cmpeq_epi8(
        _mm_or_si128(_mm_subs_epu8(distanceLeft, distanceUp), _mm_subs_epu8(distanceLeft, distanceUpperLeft)), zero);
    const __m128i upWins = _mm_cmpeq_epi8(_mm_subs_epu8(distanceUp, distanceUpperLeft), zero);
    return select(leftWins, left, select(upWins, up, upperLeft));
}

// A pixel read as one 32-bit word, a 3-byte pixel masked; the byte after it must be readable.
template <uint32_t Bpp>
int pixelWord(const uint8_t* bytes) {
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return static_cast<int>(Bpp == 4 ? value : value & 0x00FFFFFFu);
}

template <uint32_t Bpp>
void storeLowLane(uint8_t* bytes, __m128i lanes) {
    const auto value = static_cast<uint32_t>(_mm_cvtsi128_si32(lanes));
    std::memcpy(bytes, &value, Bpp);
}

// Transposes four registers of four 32-bit lanes: lane j of register i goes to lane i of register j.
void transpose4x4(__m128i& r0, __m128i& r1, __m128i& r2, __m128i& r3) {
    const __m128i t0 = _mm_unpacklo_epi32(r0, r1), t1 = _mm_unpacklo_epi32(r2, r3);
    const __m128i t2 = _mm_unpackhi_epi32(r0, r1), t3 = _mm_unpackhi_epi32(r2, r3);
    r0 = _mm_unpacklo_epi64(t0, t1);
    r1 = _mm_unpackhi_epi64(t0, t1);
    r2 = _mm_unpacklo_epi64(t2, t3);
    r3 = _mm_unpackhi_epi64(t2, t3);
}

// The wavefront's middle for 4-byte pixels, four steps at a time: each row's next four pixels
// are read and written as one 16-byte block and transposed into and out of the step order,
// in place of sixteen single-pixel loads and stores. Returns the step it stopped at.
uint32_t paethFourRowsByBlocks(uint8_t* const rows[4], const uint8_t* above, uint32_t pixels, __m128i& left,
                               __m128i& upperLeft) {
    uint32_t step = 3;
    for (; step + 4 <= pixels; step += 4) {
        __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[0] + step * 4));
        __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[1] + (step - 1) * 4));
        __m128i s2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[2] + (step - 2) * 4));
        __m128i s3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[3] + (step - 3) * 4));
        transpose4x4(s0, s1, s2, s3);
        __m128i aboveRow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + step * 4));
        __m128i* const raws[4] = {&s0, &s1, &s2, &s3};
        for (__m128i* raw : raws) {
            // Lane 0 takes the next pixel above the first row; _mm_move_ss moves exactly that lane.
            const __m128i up = _mm_castps_si128(
                _mm_move_ss(_mm_castsi128_ps(_mm_slli_si128(left, 4)), _mm_castsi128_ps(aboveRow)));
            *raw = _mm_add_epi8(*raw, paethPredictorBytes(left, up, upperLeft));
            left = *raw;
            upperLeft = up;
            aboveRow = _mm_srli_si128(aboveRow, 4);
        }
        transpose4x4(s0, s1, s2, s3);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[0] + step * 4), s0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[1] + (step - 1) * 4), s1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[2] + (step - 2) * 4), s2);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[3] + (step - 3) * 4), s3);
    }
    return step;
}

// Four Paeth rows as a wavefront, one row per 32-bit lane: at step s lane k does pixel s - k of
// row k, one pixel behind the row above, so its up and upper-left neighbours are finished and
// the four lanes never wait for each other. The first and last three steps, where some lanes
// have no pixel, go pixel by pixel.
template <uint32_t Bpp>
void unfilterPaethFourRows(uint8_t* first, uint32_t stride, uint32_t pixels) {
    uint8_t* rows[4] = {first, first + stride, first + 2 * stride, first + 3 * stride};
    const uint8_t* above = first - stride;
    for (uint32_t step = 0; step < 3; ++step) {
        for (uint32_t k = 0; k <= step; ++k) paethPixel(rows[k], k ? rows[k - 1] : above, step - k, Bpp);
    }
    // Lane k: row k's pixel 2 - k (the next left) and the pixel above it (the next upper-left).
    __m128i left = _mm_set_epi32(0, pixelWord<Bpp>(rows[2]), pixelWord<Bpp>(rows[1] + Bpp),
                                 pixelWord<Bpp>(rows[0] + 2 * Bpp));
    __m128i upperLeft =
        _mm_set_epi32(0, pixelWord<Bpp>(rows[1]), pixelWord<Bpp>(rows[0] + Bpp), pixelWord<Bpp>(above + 2 * Bpp));
    uint32_t step = 3;
    if (Bpp == 4) step = paethFourRowsByBlocks(rows, above, pixels, left, upperLeft);
    for (; step < pixels; ++step) {
        // Row k's pixel above is the one lane k - 1 finished in the step before.
        const __m128i up = _mm_or_si128(_mm_slli_si128(left, 4), _mm_cvtsi32_si128(pixelWord<Bpp>(above + step * Bpp)));
        const __m128i raw =
            _mm_set_epi32(pixelWord<Bpp>(rows[3] + (step - 3) * Bpp), pixelWord<Bpp>(rows[2] + (step - 2) * Bpp),
                          pixelWord<Bpp>(rows[1] + (step - 1) * Bpp), pixelWord<Bpp>(rows[0] + step * Bpp));
        const __m128i pixel = _mm_add_epi8(raw, paethPredictorBytes(left, up, upperLeft));
        storeLowLane<Bpp>(rows[0] + step * Bpp, pixel);
        storeLowLane<Bpp>(rows[1] + (step - 1) * Bpp, _mm_shuffle_epi32(pixel, 1));
        storeLowLane<Bpp>(rows[2] + (step - 2) * Bpp, _mm_shuffle_epi32(pixel, 2));
        storeLowLane<Bpp>(rows[3] + (step - 3) * Bpp, _mm_shuffle_epi32(pixel, 3));
        left = pixel;
        upperLeft = up;
    }
    for (uint32_t step = pixels; step < pixels + 3; ++step) {
        for (uint32_t k = step - pixels + 1; k < 4; ++k) paethPixel(rows[k], rows[k - 1], step - k, Bpp);
    }
}

// Rows of whole 3- or 4-byte pixels take the vector path; true when it was taken.
bool unfilterPixels(uint8_t* row, const uint8_t* previous, uint32_t length, uint32_t bpp, uint8_t filterType) {
    if ((bpp != 3 && bpp != 4) || filterType == 2 || length % bpp != 0) return false;
    const bool four = bpp == 4;
    switch (filterType) {
        case 1: four ? unfilterSubPixels<4>(row, length) : unfilterSubPixels<3>(row, length); return true;
        case 3:
            if (!previous) return false;
            four ? unfilterAveragePixels<4>(row, previous, length) : unfilterAveragePixels<3>(row, previous, length);
            return true;
        case 4:
            if (!previous) return false;
            four ? unfilterPaethPixels<4>(row, previous, length) : unfilterPaethPixels<3>(row, previous, length);
            return true;
        default: return false;
    }
}

#else

bool unfilterPixels(uint8_t*, const uint8_t*, uint32_t, uint32_t, uint8_t) { return false; }

#endif

}  // namespace

bool pngUnfilterPaethRows(uint8_t* first, uint32_t stride, uint32_t length, int32_t bytesPerPixel) {
#if defined(__SSE2__)
    const auto bpp = static_cast<uint32_t>(bytesPerPixel);
    if ((bpp != 3 && bpp != 4) || length % bpp != 0 || length / bpp < 4) return false;
    if (bpp == 4) {
        unfilterPaethFourRows<4>(first, stride, length / 4);
    } else {
        unfilterPaethFourRows<3>(first, stride, length / 3);
    }
    return true;
#else
    return false;
#endif
}

int32_t pngUnfilterRow(uint8_t* row, const uint8_t* previous, uint32_t length, int32_t bytesPerPixel,
                       uint8_t filterType) {
    const auto bpp = static_cast<uint32_t>(bytesPerPixel);
    if (filterType > 4) return 1;
    if (filterType == 0 || unfilterPixels(row, previous, length, bpp, filterType)) return 0;
    // On a pass's first row up and upper-left are 0: Up changes nothing, and Paeth always
    // predicts from the left, as Sub does.
    if (!previous && filterType == 2) return 0;
    if (!previous && filterType == 4) filterType = 1;
    switch (filterType) {
        case 1: unfilterSub(row, length, bpp); break;
        case 2: unfilterUp(row, previous, length); break;
        case 3: previous ? unfilterAverage(row, previous, length, bpp) : unfilterAverageFirstRow(row, length, bpp); break;
        default: unfilterPaeth(row, previous, length, bpp); break;
    }
    return 0;
}

}  // namespace kst
