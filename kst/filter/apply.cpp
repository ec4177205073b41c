#include <cstdint>

#include "kst/filter/routines.h"

namespace kst {

namespace {

// Indexed by ImageFilter; FILTER_CUSTOM runs the caller's routine instead.
constexpr PixelFilter ROUTINES[] = {
    nullptr,         invertPixels,  grayscalePixels,   brightenPixels, contrastPixels,   keepRedPixels,
    keepGreenPixels, keepBluePixels, colorizePixels,   remapPixels,    remapPixelsSmooth, flipPixels,
    convolvePixels,  embossPixels,  blurPixels,        wavePixels,     swirlPixels,      jitterPixels,
    tilePixels,
};
static_assert(sizeof(ROUTINES) / sizeof(ROUTINES[0]) == FILTER_CUSTOM);

// The record and its buffer header must describe the same pixels: the routines walk them by
// the record's numbers and the map filters copy them through the header.
bool describesItsBuffer(const Image& image) {
    const ImageBuffer& buffer = *image.buffer;
    return image.width == buffer.width && image.height == buffer.height &&
           image.bytesPerPixel == buffer.bytesPerPixel && image.pitch == buffer.pitch && image.width > 0 &&
           image.height > 0;
}

}  // namespace

void applyFilter(Image& image, int32_t kind, const void* param, PixelFilter custom) {
    if (kind < FILTER_INVERT || kind > FILTER_CUSTOM || !image.buffer || !describesItsBuffer(image)) return;
    uint8_t* pixels = image.buffer->pixels();
    if (kind == FILTER_CUSTOM) {
        if (custom) custom(pixels, image.width, image.height, image.bytesPerPixel, image.pitch, param);
        return;
    }
    if (image.bytesPerPixel != 4) return;
    ROUTINES[kind](pixels, image.width, image.height, image.bytesPerPixel, image.pitch, param);
}

}  // namespace kst
