/*
 * Creates an image buffer of a requested size and colour depth and fills it with one pixel value.
 * An open window is required, since a depth of 0 or less borrows the window's pixel size.
 */
#include <cstring>

#include "platform/pixels/native_pixel.h"
#include "platform/platform.h"

namespace kst {

namespace {

// Bytes per pixel for a depth in bits; 0 when no pixel size serves it.
int32_t bytesForDepth(int32_t depthBits) {
    if (depthBits <= 0) return windowFramebuffer()->bytesPerPixel;
    if (depthBits <= 8) return 1;
    if (depthBits <= 16) return 2;
    // Depths 17 to 24 get no size, so creation fails for them.
    if (depthBits >= 25 && depthBits <= 32) return 4;
    return 0;
}

uint32_t keyColour(int32_t bytesPerPixel) {
    if (bytesPerPixel == 1) return 0;
    if (bytesPerPixel == 2) return 0xF81F;
    return 0xFFFF00FF;
}

// Fills the whole pixel area, padding included.
void fill(ImageBuffer* buffer, uint32_t pixel) {
    uint8_t* pixels = buffer->pixels();
    const size_t bytes = static_cast<size_t>(buffer->pitch) * buffer->height;
    const size_t size = static_cast<size_t>(buffer->bytesPerPixel);
    if (size == 1) {
        std::memset(pixels, static_cast<int>(pixel), bytes);
        return;
    }
    // The pitch is a multiple of 16, so 2- and 4-byte pixels fill it exactly.
    for (size_t i = 0; i + size <= bytes; i += size) std::memcpy(pixels + i, &pixel, size);
}

}  // namespace

ImageBuffer* createImageBuffer(int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits, int32_t flags) {
    if (!windowFramebuffer() || width <= 0 || height <= 0) return nullptr;
    const int32_t bytesPerPixel = bytesForDepth(depthBits);
    if (bytesPerPixel == 0) return nullptr;
    const int64_t pitch = (static_cast<int64_t>(width) * bytesPerPixel + 15) & ~int64_t{15};
    if (pitch > INT32_MAX) return nullptr;
    ImageBuffer* buffer = allocateImageBuffer(width, height, bytesPerPixel, static_cast<int32_t>(pitch));
    if (!buffer) return nullptr;
    // Negative flags select the key colour, and fillColour is then ignored.
    fill(buffer, flags < 0 ? keyColour(bytesPerPixel) : nativePixel(fillColour, bytesPerPixel));
    return buffer;
}

}  // namespace kst
