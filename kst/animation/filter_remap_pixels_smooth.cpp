/*
 * Rebuilds an image in place from fractional source positions, blending the four copied pixels
 * around each position. A pixel whose position lacks a full 2 × 2 neighbourhood inside the image
 * keeps its value.
 */
#include <cstdint>

#include "kst/animation/filter_routines.h"
#include "kst/color/rounding.h"

namespace kst {

namespace {

// Each byte is interpolated along x on the two rows, rounded, then along y and rounded again.
uint32_t bilinearSample(const uint32_t* top, const uint32_t* bottom, int32_t x0, double tx, double ty) {
    const uint32_t c00 = top[x0];
    const uint32_t c10 = top[x0 + 1];
    const uint32_t c01 = bottom[x0];
    const uint32_t c11 = bottom[x0 + 1];
    const double sx = 1 - tx;
    const double sy = 1 - ty;
    uint32_t result = 0;
    // The top byte is blended like the other three. With 10 and 20 above, 28 and 38 below, tx 0.25
    // and ty 0.5, upper is 12.5 rounded to 12, lower 30.5 rounded to 30, and the result 21;
    // rounding only once would give 22.
    for (int shift = 0; shift < 32; shift += 8) {
        const double upper = roundHalfEven(double(c00 >> shift & 0xFF) * sx + double(c10 >> shift & 0xFF) * tx);
        const double lower = roundHalfEven(double(c01 >> shift & 0xFF) * sx + double(c11 >> shift & 0xFF) * tx);
        result |= static_cast<uint32_t>(roundHalfEven(upper * sy + lower * ty)) << shift;
    }
    return result;
}

}  // namespace

void remapPixelsSmooth(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                       const void* param) {
    if (!holdsFourBytePixels(pixels, width, height, bytesPerPixel) || !param) return;
    const auto& map = *static_cast<const SubpixelMap*>(param);
    if (!map.entries || map.width != width || map.height != height) return;
    const UnfilteredCopy copy(pixels, width, height, bytesPerPixel);
    if (!copy.buffer) return;

    // floor(s) ≥ 0 and floor(s) + 1 < size hold exactly when 0 ≤ s < size − 1; NaN fails both.
    const double xLimit = width - 1;
    // An image one pixel wide or high has a limit of 0, so no position passes and it stays
    // unchanged.
    const double yLimit = height - 1;
    const SubpixelMap::Entry* entry = map.entries;
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = pixelRow(pixels, pitch, y);
        for (int32_t x = 0; x < width; ++x, ++entry) {
            const double sx = entry->x;
            const double sy = entry->y;
            if (!(sx >= 0 && sx < xLimit && sy >= 0 && sy < yLimit)) continue;
            // The range test has to come first: for non-negative values the cast equals floor, and
            // x0 + 1 and y0 + 1 stay inside the copy.
            const auto x0 = static_cast<int32_t>(sx);
            const auto y0 = static_cast<int32_t>(sy);
            row[x] = bilinearSample(pixelRow(*copy.buffer, y0), pixelRow(*copy.buffer, y0 + 1), x0, sx - x0, sy - y0);
        }
    }
}

}  // namespace kst
