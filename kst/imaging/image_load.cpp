/*
 * Fills an image from a PNG file or from PNG data in memory. Both loaders empty the image, decode
 * into an image buffer and pass that to takeDecoded, which either attaches it or copies a region
 * out of it and destroys it.
 */
#include <cstddef>

#include "kst/png/png.h"
#include "kst/imaging/image.h"
#include "kst/imaging/image_region.h"

namespace kst {

namespace {

// The decoded buffer itself for an all-zero region, else a copy of the region.
int32_t takeDecoded(Image& image, ImageBuffer* decoded, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    if (!decoded) return 0;
    if (sx == 0 && sy == 0 && w == 0 && h == 0) {
        attachBuffer(image, decoded);
        return -1;
    }
    const int32_t copied = copyRegion(image, *decoded, sx, sy, w, h);
    destroyImageBuffer(decoded);
    return copied;
}

}  // namespace

// The result is dropped, so a failed load shows only as a null buffer.
Image::Image(const char* path, int32_t sx, int32_t sy, int32_t w, int32_t h) { loadFromFile(*this, path, sx, sy, w, h); }

Image::Image(const void* data, int64_t length, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    loadFromMemory(*this, data, length, sx, sy, w, h);
}

int32_t loadFromFile(Image& image, const char* path, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    // Comes before the path check, so even a null path empties the image.
    release(image);
    if (!path) return 0;
    auto* decoded = static_cast<ImageBuffer*>(pngLoadFile(path, PNG_TARGET_IMAGE_BUFFER));
    return takeDecoded(image, decoded, sx, sy, w, h);
}

int32_t loadFromMemory(Image& image, const void* data, int64_t length, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    release(image);
    // Lengths of 0 or less must stop here, since a negative one would turn into a huge size_t
    // below.
    if (!data || length <= 0) return 0;
    auto* decoded =
        static_cast<ImageBuffer*>(pngLoadMemory(data, static_cast<size_t>(length), PNG_TARGET_IMAGE_BUFFER));
    return takeDecoded(image, decoded, sx, sy, w, h);
}

}  // namespace kst
