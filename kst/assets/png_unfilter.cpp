#include <cstdlib>

#include "kst/assets/png_decoder.h"

// Scanline filters of the PNG standard, undone a whole row at a time. Every byte comes out as
// the standard's byte-by-byte rule gives it: left is the byte bytesPerPixel back in the row,
// up the byte above, upper-left the byte above left; missing neighbours count as 0.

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
    if (!previous) {
        for (uint32_t i = bpp; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + (row[i - bpp] >> 1));
        return;
    }
    for (uint32_t i = 0; i < head; ++i) row[i] = static_cast<uint8_t>(row[i] + (previous[i] >> 1));
    for (uint32_t i = bpp; i < length; ++i) {
        row[i] = static_cast<uint8_t>(row[i] + ((row[i - bpp] + previous[i]) >> 1));
    }
}

void unfilterPaeth(uint8_t* row, const uint8_t* previous, uint32_t length, uint32_t bpp) {
    // On a pass's first row up and upper-left are 0, and the predictor is always left.
    if (!previous) return unfilterSub(row, length, bpp);
    const uint32_t head = bpp < length ? bpp : length;
    for (uint32_t i = 0; i < head; ++i) row[i] = static_cast<uint8_t>(row[i] + previous[i]);
    for (uint32_t i = bpp; i < length; ++i) {
        row[i] = static_cast<uint8_t>(row[i] + paethPredictor(row[i - bpp], previous[i], previous[i - bpp]));
    }
}

}  // namespace

int32_t pngUnfilterRow(uint8_t* row, const uint8_t* previous, uint32_t length, int32_t bytesPerPixel,
                       uint8_t filterType) {
    const auto bpp = static_cast<uint32_t>(bytesPerPixel);
    switch (filterType) {
        case 0: return 0;
        case 1: unfilterSub(row, length, bpp); return 0;
        case 2:
            if (previous) unfilterUp(row, previous, length);
            return 0;
        case 3: unfilterAverage(row, previous, length, bpp); return 0;
        case 4: unfilterPaeth(row, previous, length, bpp); return 0;
        default: return 1;
    }
}

}  // namespace kst
