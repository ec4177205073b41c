/*
 * Rebuilds an image in place by fetching each pixel from the position its PixelMap entry names. It
 * reads from a copy, since a source pixel may already have been overwritten in the image.
 */
#include <cstdint>

#include "kst/animation/filter_routines.h"

namespace kst {

void remapPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                 const void* param) {
    if (!holdsFourBytePixels(pixels, width, height, bytesPerPixel) || !param) return;
    const auto& map = *static_cast<const PixelMap*>(param);
    // Entries are walked in step with the pixels, so a map of another size would pair them wrongly
    // or run out early.
    if (!map.entries || map.width != width || map.height != height) return;
    const UnfilteredCopy copy(pixels, width, height, bytesPerPixel);
    if (!copy.buffer) return;

    const PixelMap::Entry* entry = map.entries;
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = pixelRow(pixels, pitch, y);
        for (int32_t x = 0; x < width; ++x, ++entry) {
            // One unsigned comparison per axis also rejects negative coordinates.
            if (static_cast<uint32_t>(entry->x) < static_cast<uint32_t>(width) &&
                static_cast<uint32_t>(entry->y) < static_cast<uint32_t>(height)) {
                row[x] = pixelRow(*copy.buffer, entry->y)[entry->x];
            }
        }
    }
}

}  // namespace kst
