/*
 * Mirrors an image by filling a PixelMap with the source position of each target pixel, row by
 * row, then letting remapPixels move the pixels.
 */
#include <cstdint>

#include "kst/animation/filter_routines.h"

namespace kst {

void flipPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                const void* param) {
    if (!param) return;
    const int32_t flags = intParam(param, 0);
    PixelMap map(width, height);
    if (!map.entries) return;
    PixelMap::Entry* entry = map.entries;
    for (int32_t y = 0; y < height; ++y) {
        // With height 4, row 0 reads row 3 and row 3 reads row 0.
        const int32_t sourceY = flags & FLIP_VERTICAL ? height - 1 - y : y;
        for (int32_t x = 0; x < width; ++x, ++entry) {
            *entry = {flags & FLIP_HORIZONTAL ? width - 1 - x : x, sourceY};
        }
    }
    remapPixels(pixels, width, height, bytesPerPixel, pitch, &map);
}

}  // namespace kst
