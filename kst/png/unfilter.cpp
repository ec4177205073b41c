#include <cstdlib>
#include <cstring>

#include "kst/png/decoder.h"
#include "platform/cpu.h"

#if KST_X86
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

void unfilterUp(uint8_t* row, const uint8_t* previous, uint32_t length) {
    for (uint32_t i = 0; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + previous[i]);
}

// Sub, Average and Paeth undone a pixel of Bpp bytes at a time, the pixel to the left and the
// one above it kept in registers: each byte's chain then runs through no store and reload.
// Neighbours outside the row, or above a pass's first row (`previous` null), count as 0. Bytes
// after the last whole pixel, which no scanline has, go by the byte rule too.
template <uint32_t Bpp, typename Predictor>
void unfilterPixelwise(uint8_t* row, const uint8_t* previous, uint32_t length, Predictor predict) {
    int32_t left[Bpp] = {}, upperLeft[Bpp] = {};
    uint32_t i = 0;
    for (; i + Bpp <= length; i += Bpp) {
        for (uint32_t b = 0; b < Bpp; ++b) {
            const int32_t up = previous ? previous[i + b] : 0;
            left[b] = static_cast<uint8_t>(row[i + b] + predict(left[b], up, upperLeft[b]));
            row[i + b] = static_cast<uint8_t>(left[b]);
            upperLeft[b] = up;
        }
    }
    for (; i < length; ++i) {
        const int32_t up = previous ? previous[i] : 0;
        const int32_t upperLeft = previous && i >= Bpp ? previous[i - Bpp] : 0;
        row[i] = static_cast<uint8_t>(row[i] + predict(i >= Bpp ? row[i - Bpp] : 0, up, upperLeft));
    }
}

template <typename Predictor>
void unfilterByPixel(uint8_t* row, const uint8_t* previous, uint32_t length, uint32_t bpp, Predictor predict) {
    switch (bpp) {  // every size a pixel of a valid image has
        case 1: return unfilterPixelwise<1>(row, previous, length, predict);
        case 2: return unfilterPixelwise<2>(row, previous, length, predict);
        case 3: return unfilterPixelwise<3>(row, previous, length, predict);
        case 4: return unfilterPixelwise<4>(row, previous, length, predict);
        case 6: return unfilterPixelwise<6>(row, previous, length, predict);
        default: return unfilterPixelwise<8>(row, previous, length, predict);
    }
}

#if KST_X86

// A pixel of Bpp bytes (3 or 4) read as one 32-bit word, a 3-byte pixel masked; the byte
// after it must be readable. Copying three single bytes instead would go through memory and
// stall the chain from one pixel to the next.
template <uint32_t Bpp>
int pixelWord(const uint8_t* bytes) {
    uint32_t value;
    std::memcpy(&value, bytes, 4);
    return static_cast<int>(Bpp == 4 ? value : value & 0x00FFFFFFu);
}

// The pixel in the low lanes of a register, the others zero; at a row's end, where no byte
// may follow, a 3-byte pixel is copied byte by byte.
template <uint32_t Bpp>
__m128i loadPixel(const uint8_t* bytes, bool wordFits) {
    if (Bpp == 4 || wordFits) return _mm_cvtsi32_si128(pixelWord<Bpp>(bytes));
    uint32_t value = 0;
    std::memcpy(&value, bytes, Bpp);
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

// Chooses, lane by lane, `whenSet` where mask is all ones and `otherwise` elsewhere.
[[gnu::always_inline]] inline __m128i select(__m128i mask, __m128i whenSet, __m128i otherwise) {
    return _mm_or_si128(_mm_and_si128(mask, whenSet), _mm_andnot_si128(mask, otherwise));
}

// The Paeth predictor on 16 byte lanes. The distance |left + up - 2 upperLeft| would need
// 9 bits; it is the sum of the other two distances when up - upperLeft and left - upperLeft
// have the same sign, else their difference. A saturated sum still compares at or above
// either of them, which is all the choice needs.
[[gnu::always_inline]] inline __m128i paethPredictorBytes(__m128i left, __m128i up, __m128i upperLeft) {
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

__m128i absolute16(__m128i value) { return _mm_max_epi16(value, _mm_sub_epi16(_mm_setzero_si128(), value)); }

// One row, a pixel per step, each step waiting for the one before: here the channels go in
// 16-bit lanes, where the distances need fewer dependent steps than the byte-lane predictor
// (measured 6.7 against 8 ns a pixel). With p = left + up - upperLeft the three distances are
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

// The Paeth wavefront over PNG_PAETH_ROWS rows: one row per 32-bit lane, four rows to a
// register. At step s the lane of row r does pixel s - r, one pixel behind the row above, so
// its up and upper-left neighbours are finished. Within a register the lanes never wait for
// each other, and the registers form independent chains the processor overlaps; a step
// carries the last lane of one register into the first lane of the next.
constexpr uint32_t WAVE_LANES = 4;
constexpr uint32_t WAVE_REGISTERS = PNG_PAETH_ROWS / WAVE_LANES;
constexpr uint32_t WAVE_RAMP = PNG_PAETH_ROWS - 1;  // steps at each end where some lanes are idle

struct PaethWave {
    uint8_t* rows[PNG_PAETH_ROWS];
    const uint8_t* above;
    __m128i left[WAVE_REGISTERS];       // each lane's last finished pixel
    __m128i upperLeft[WAVE_REGISTERS];  // the pixel above that
};

// Each register's pixels above at this step: the pixels its lanes' rows above finished in the
// step before, and for the very first lane the next pixel of the row above the wave.
[[gnu::always_inline]] inline void wavePixelsAbove(const PaethWave& wave, __m128i firstAbove, __m128i (&up)[WAVE_REGISTERS]) {
    for (uint32_t g = 0; g < WAVE_REGISTERS; ++g) {
        const __m128i carried = g ? _mm_srli_si128(wave.left[g - 1], 12) : firstAbove;
        // _mm_move_ss moves exactly lane 0, the one the shift leaves empty.
        up[g] = _mm_castps_si128(_mm_move_ss(_mm_castsi128_ps(_mm_slli_si128(wave.left[g], 4)), _mm_castsi128_ps(carried)));
    }
}

[[gnu::always_inline]] inline void waveAdvance(PaethWave& wave, const __m128i (&up)[WAVE_REGISTERS], __m128i (&raw)[WAVE_REGISTERS]) {
    for (uint32_t g = 0; g < WAVE_REGISTERS; ++g) {
        raw[g] = _mm_add_epi8(raw[g], paethPredictorBytes(wave.left[g], up[g], wave.upperLeft[g]));
        wave.left[g] = raw[g];
        wave.upperLeft[g] = up[g];
    }
}

template <uint32_t Bpp>
uint8_t* waveLanePixel(const PaethWave& wave, uint32_t row, uint32_t step) {
    return wave.rows[row] + (step - row) * Bpp;
}

// One step: a load and a store per lane. (Reading each row's next pixels as one block and
// transposing them measured no faster: the predictor's arithmetic is what bounds a step.)
template <uint32_t Bpp>
[[gnu::always_inline]] inline void waveStep(PaethWave& wave, uint32_t step) {
    __m128i up[WAVE_REGISTERS];
    wavePixelsAbove(wave, _mm_cvtsi32_si128(pixelWord<Bpp>(wave.above + step * Bpp)), up);
    __m128i raw[WAVE_REGISTERS];
    for (uint32_t g = 0; g < WAVE_REGISTERS; ++g) {
        const uint32_t r = g * WAVE_LANES;
        raw[g] = _mm_set_epi32(pixelWord<Bpp>(waveLanePixel<Bpp>(wave, r + 3, step)),
                               pixelWord<Bpp>(waveLanePixel<Bpp>(wave, r + 2, step)),
                               pixelWord<Bpp>(waveLanePixel<Bpp>(wave, r + 1, step)),
                               pixelWord<Bpp>(waveLanePixel<Bpp>(wave, r, step)));
    }
    waveAdvance(wave, up, raw);
    for (uint32_t g = 0; g < WAVE_REGISTERS; ++g) {
        const uint32_t r = g * WAVE_LANES;
        storePixel<Bpp>(waveLanePixel<Bpp>(wave, r, step), raw[g]);
        storePixel<Bpp>(waveLanePixel<Bpp>(wave, r + 1, step), _mm_shuffle_epi32(raw[g], 1));
        storePixel<Bpp>(waveLanePixel<Bpp>(wave, r + 2, step), _mm_shuffle_epi32(raw[g], 2));
        storePixel<Bpp>(waveLanePixel<Bpp>(wave, r + 3, step), _mm_shuffle_epi32(raw[g], 3));
    }
}

// The steps where part of the wave is idle go pixel by pixel: row r does pixel step - r.
void waveRamp(const PaethWave& wave, uint32_t step, uint32_t pixels, uint32_t bpp) {
    for (uint32_t r = 0; r < PNG_PAETH_ROWS; ++r) {
        if (step >= r && step - r < pixels) pngPaethPixel(wave.rows[r], r ? wave.rows[r - 1] : wave.above, step - r, bpp);
    }
}

template <uint32_t Bpp>
void unfilterPaethWave(uint8_t* first, uint32_t stride, uint32_t pixels) {
    PaethWave wave;
    for (uint32_t r = 0; r < PNG_PAETH_ROWS; ++r) wave.rows[r] = first + r * stride;
    wave.above = first - stride;
    for (uint32_t step = 0; step < WAVE_RAMP; ++step) waveRamp(wave, step, pixels, Bpp);
    // Each lane starts from its row's pixel WAVE_RAMP - 1 - r and the pixel above it (0 before a row's start).
    int32_t left[PNG_PAETH_ROWS], upperLeft[PNG_PAETH_ROWS];
    for (uint32_t r = 0; r < PNG_PAETH_ROWS; ++r) {
        const bool started = r < WAVE_RAMP;
        const uint32_t pixel = WAVE_RAMP - 1 - r;
        left[r] = started ? pixelWord<Bpp>(wave.rows[r] + pixel * Bpp) : 0;
        upperLeft[r] = started ? pixelWord<Bpp>((r ? wave.rows[r - 1] : wave.above) + pixel * Bpp) : 0;
    }
    for (uint32_t g = 0; g < WAVE_REGISTERS; ++g) {
        const uint32_t r = g * WAVE_LANES;
        wave.left[g] = _mm_set_epi32(left[r + 3], left[r + 2], left[r + 1], left[r]);
        wave.upperLeft[g] = _mm_set_epi32(upperLeft[r + 3], upperLeft[r + 2], upperLeft[r + 1], upperLeft[r]);
    }
    uint32_t step = WAVE_RAMP;
    for (; step < pixels; ++step) waveStep<Bpp>(wave, step);
    for (; step < pixels + WAVE_RAMP; ++step) waveRamp(wave, step, pixels, Bpp);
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

namespace {

using PaethRows = bool (*)(uint8_t* first, uint32_t stride, uint32_t length, int32_t bytesPerPixel);

bool rowByRow(uint8_t*, uint32_t, uint32_t, int32_t) { return false; }

// Row by row (the caller's plain path), with the wavefront over it where the processor allows.
PaethRows choosePaethRows() {
    PaethRows rows = rowByRow;
    if (cpuHas(CpuFeature::SSE2)) rows = pngUnfilterPaethRowsSse2;
    if (cpuHas(CpuFeature::AVX2)) rows = pngUnfilterPaethRowsAvx2;
    return rows;
}

}  // namespace

bool pngUnfilterPaethRows(uint8_t* first, uint32_t stride, uint32_t length, int32_t bytesPerPixel) {
    static const PaethRows rows = choosePaethRows();
    return rows(first, stride, length, bytesPerPixel);
}

bool pngUnfilterPaethRowsSse2(uint8_t* first, uint32_t stride, uint32_t length, int32_t bytesPerPixel) {
#if KST_X86
    const auto bpp = static_cast<uint32_t>(bytesPerPixel);
    if ((bpp != 3 && bpp != 4) || length % bpp != 0 || length / bpp < PNG_PAETH_ROWS) return false;
    if (bpp == 4) {
        unfilterPaethWave<4>(first, stride, length / 4);
    } else {
        unfilterPaethWave<3>(first, stride, length / 3);
    }
    return true;
#else
    (void)first, (void)stride, (void)length, (void)bytesPerPixel;
    return false;
#endif
}

int32_t pngUnfilterRow(uint8_t* row, const uint8_t* previous, uint32_t length, int32_t bytesPerPixel,
                       uint8_t filterType) {
    const auto bpp = static_cast<uint32_t>(bytesPerPixel);
    if (filterType > 4) return 1;
    static const bool vectorPixels = cpuHas(CpuFeature::SSE2);
    if (filterType == 0 || (vectorPixels && unfilterPixels(row, previous, length, bpp, filterType))) return 0;
    // On a pass's first row up and upper-left are 0: Up changes nothing, and Paeth always
    // predicts from the left, as Sub does.
    if (!previous && filterType == 2) return 0;
    if (!previous && filterType == 4) filterType = 1;
    switch (filterType) {
        case 1: unfilterByPixel(row, nullptr, length, bpp, [](int32_t left, int32_t, int32_t) { return left; }); break;
        case 2: unfilterUp(row, previous, length); break;
        case 3:
            unfilterByPixel(row, previous, length, bpp, [](int32_t left, int32_t up, int32_t) { return (left + up) >> 1; });
            break;
        default:
            unfilterByPixel(row, previous, length, bpp,
                            [](int32_t left, int32_t up, int32_t upperLeft) { return pngPaethPredictor(left, up, upperLeft); });
            break;
    }
    return 0;
}

}  // namespace kst
