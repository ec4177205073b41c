#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

#include "kst/animation/filter_routines.h"

namespace kst {

namespace {

// One full wave every 128 pixels.
constexpr double TWO_PI = 6.283185307179586;

}  // namespace

// Rows shift sideways by a sine of y and columns up and down by a cosine of x; each
// shift is computed once per row or column.
void wavePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                const void* param) {
    const int32_t amplitude = shortParam(param, 10);
    SubpixelMap map(width, height);
    const std::unique_ptr<double[]> columnShift(new (std::nothrow) double[width]);
    if (!map.entries || !columnShift) return;
    for (int32_t x = 0; x < width; ++x) columnShift[x] = amplitude * std::cos(x * TWO_PI / 128);

    SubpixelMap::Entry* entry = map.entries;
    for (int32_t y = 0; y < height; ++y) {
        const double rowShift = amplitude * std::sin(y * TWO_PI / 128);
        for (int32_t x = 0; x < width; ++x, ++entry) *entry = {x + rowShift, y + columnShift[x]};
    }
    remapPixelsSmooth(pixels, width, height, bytesPerPixel, pitch, &map);
}

}  // namespace kst
