#include "kst/imaging/image.h"

#include <utility>

#include "kst/imaging/image_region.h"
#include "platform/pixels/buffer_fill.h"

namespace kst {

int32_t create(Image& image, int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits) {
    release(image);
    ImageBuffer* buffer = createImageBuffer(width, height, fillColour, depthBits, 0);
    if (!buffer) return 0;
    attachBuffer(image, buffer);
    return -1;
}

int32_t copyRegion(Image& image, const ImageBuffer& source, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    image.width = w > 0 ? w : source.width;
    image.height = h > 0 ? h : source.height;
    // The copy takes its source's depth: made at the depth the image last had, a copy from a
    // buffer of another pixel size would come out blank.
    ImageBuffer* buffer = createImageBufferCopy(image.width, image.height, IMAGE_BLANK_COLOUR,
                                                source.bytesPerPixel * 8, &source, sx, sy, image.width, image.height);
    if (!buffer) return 0;
    image.buffer = buffer;
    image.bytesPerPixel = buffer->bytesPerPixel;
    image.pitch = buffer->pitch;
    return -1;
}

int32_t copyFromBuffer(Image& image, const ImageBuffer* source, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    // A copy of the image's own buffer keeps that buffer alive until the copy is made.
    ImageBuffer* ownSource = source && source == image.buffer ? std::exchange(image.buffer, nullptr) : nullptr;
    release(image);
    if (!source) return 0;
    const int32_t copied = copyRegion(image, *source, sx, sy, w, h);
    // Runs whether or not the copy succeeded, so a failed copy from itself also leaves the image
    // empty.
    destroyImageBuffer(ownSource);
    return copied;
}

int32_t copyFromImage(Image& image, const Image& other, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    return copyFromBuffer(image, other.buffer, sx, sy, w, h);
}

}  // namespace kst
