#include <cstdint>

#include "kst/animation/filter_routines.h"

namespace kst {

// Rows above weigh +1 and rows below −1, lifted to mid-grey.
void embossPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                  const void*) {
    const ConvolutionKernel emboss{{1, 0, -1, 1, 0, -1, 1, 0, -1}, 127, 1};
    convolvePixels(pixels, width, height, bytesPerPixel, pitch, &emboss);
}

// The 3 × 3 mean with the centre weighed `centre` times; a larger centre blurs less, and a
// centre of −8 makes the divisor 0, which changes nothing.
void blurPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                const void* param) {
    const int32_t centre = intParam(param, 1);
    const auto divisor = static_cast<int32_t>(static_cast<uint32_t>(centre) + 8u);
    const ConvolutionKernel blur{{1, 1, 1, 1, centre, 1, 1, 1, 1}, 0, divisor};
    convolvePixels(pixels, width, height, bytesPerPixel, pitch, &blur);
}

}  // namespace kst
