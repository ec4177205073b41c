#include <cstdint>

#include "kst/animation/filter_routines.h"
#include "kst/color/rounding.h"

namespace kst {

namespace {

// The weighted products of every byte value, precomputed: the same doubles the per-pixel
// products would give, so only the sum and its rounding remain in the loop.
struct GrayWeights {
    double red[256];
    double green[256];
    double blue[256];

    GrayWeights() {
        for (int32_t v = 0; v < 256; ++v) {
            red[v] = 0.299 * v;
            green[v] = 0.587 * v;
            blue[v] = 0.114 * v;
        }
    }
};

}  // namespace

void grayscalePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t, int32_t pitch, const void*) {
    const GrayWeights grayWeights;
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = pixelRow(pixels, pitch, y);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            // Summed left to right: the order decides the byte where the sum is near a half.
            const double sum = grayWeights.red[p >> 16 & 0xFF] + grayWeights.green[p >> 8 & 0xFF] +
                               grayWeights.blue[p & 0xFF];
            const auto g = static_cast<uint32_t>(roundHalfEven(sum));
            row[x] = (p & 0xFF000000u) | g << 16 | g << 8 | g;
        }
    }
}

}  // namespace kst
