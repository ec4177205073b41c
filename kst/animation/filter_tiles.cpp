#include <cstdint>

#include "kst/animation/filter_routines.h"

namespace kst {

namespace {

// Inside each run of `size` pixels, every second pixel of a window twice as wide centred
// on the run; positions that would leave the image stay where they are.
int32_t tileSource(int32_t position, int32_t size, int32_t half, int32_t limit) {
    const int32_t source = position + position % size - half;
    return source >= 0 && source < limit ? source : position;
}

}  // namespace

// A tile size of 0 leaves the image as it is rather than dividing by it.
void tilePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                const void* param) {
    const int32_t size = shortParam(param, 10);
    if (size == 0) return;
    const int32_t half = size / 2;
    PixelMap map(width, height);
    if (!map.entries) return;
    PixelMap::Entry* entry = map.entries;
    for (int32_t y = 0; y < height; ++y) {
        const int32_t sourceY = tileSource(y, size, half, height);
        for (int32_t x = 0; x < width; ++x, ++entry) *entry = {tileSource(x, size, half, width), sourceY};
    }
    remapPixels(pixels, width, height, bytesPerPixel, pitch, &map);
}

}  // namespace kst
