/*
 * Reads and writes single pixels as raw 32-bit words. Both directions go through one bounds check,
 * so a point outside the image reads as 0 and a write there changes nothing. The channel getters
 * shift the word that getPixel returns.
 */
#include <cstring>

#include "kst/imaging/image.h"

namespace kst {

namespace {

// The pixel's bytes, or null for an empty image or a point outside it.
uint8_t* pixelBytes(const Image& image, Point point) {
    if (!image.buffer || point.x < 0 || point.y < 0 || point.x >= image.buffer->width ||
        point.y >= image.buffer->height)
        return nullptr;
    return image.buffer->row(point.y) + static_cast<ptrdiff_t>(point.x) * image.buffer->bytesPerPixel;
}

uint8_t pixelByte(const Image& image, Point point, int byteIndex) {
    return static_cast<uint8_t>(getPixel(image, point) >> (8 * byteIndex));
}

}  // namespace

uint32_t getPixel(const Image& image, Point point) {
    // Starts at zero because a pixel narrower than four bytes fills only part of the word; with
    // 3-byte pixels on a little-endian machine getAlpha therefore gives 0.
    uint32_t value = 0;
    if (const uint8_t* bytes = pixelBytes(image, point)) std::memcpy(&value, bytes, image.buffer->bytesPerPixel);
    return value;
}

void setPixel(Image& image, Point point, uint32_t value) {
    if (uint8_t* bytes = pixelBytes(image, point)) std::memcpy(bytes, &value, image.buffer->bytesPerPixel);
}

uint8_t getAlpha(const Image& image, Point point) { return pixelByte(image, point, 3); }
uint8_t getRed(const Image& image, Point point) { return pixelByte(image, point, 2); }
uint8_t getGreen(const Image& image, Point point) { return pixelByte(image, point, 1); }
uint8_t getBlue(const Image& image, Point point) { return pixelByte(image, point, 0); }

}  // namespace kst
