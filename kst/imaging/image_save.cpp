#include "kst/imaging/image.h"
#include "kst/png/png_write.h"

namespace kst {

namespace {

// The window's pixels carry no alpha anyone sees, so it is written as RGB.
const ImageBuffer* pixelsOf(const Image& image, PngChannels& channels) {
    channels = image.buffer ? PNG_WRITE_RGBA : PNG_WRITE_RGB;
    return image.buffer ? image.buffer : windowFramebuffer();
}

}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    PngChannels channels;
    const ImageBuffer* pixels = pixelsOf(image, channels);
    return encodePng(pixels, channels);
}

int32_t savePng(const Image& image, const char* path) {
    PngChannels channels;
    const ImageBuffer* pixels = pixelsOf(image, channels);
    return savePng(pixels, path, channels);
}

}  // namespace kst
