#pragma once
// The platform's pixel block: a 32-byte header of little-endian 32-bit fields followed by
// `height` rows of `pitch` bytes, top row first. A 4-byte pixel is the word 0xAARRGGBB.
// The block is one heap allocation released with std::free (destroyImageBuffer), so any
// producer that allocates it with the C heap (the PNG decoder does) makes a valid buffer.

#include <cstddef>
#include <cstdint>

namespace kst {

inline constexpr int32_t IMAGE_BUFFER_MARKER = 7;
inline constexpr int32_t IMAGE_BUFFER_HEADER_SIZE = 32;

struct ImageBuffer {
    int32_t typeMarker;
    int32_t bytesPerPixel;
    int32_t width;
    int32_t height;
    int32_t pitch;
    uint8_t reserved[12];

    uint8_t* pixels() { return reinterpret_cast<uint8_t*>(this) + IMAGE_BUFFER_HEADER_SIZE; }
    const uint8_t* pixels() const { return reinterpret_cast<const uint8_t*>(this) + IMAGE_BUFFER_HEADER_SIZE; }
    uint8_t* row(int32_t y) { return pixels() + static_cast<ptrdiff_t>(y) * pitch; }
    const uint8_t* row(int32_t y) const { return pixels() + static_cast<ptrdiff_t>(y) * pitch; }
};

static_assert(sizeof(ImageBuffer) == IMAGE_BUFFER_HEADER_SIZE);
static_assert(offsetof(ImageBuffer, typeMarker) == 0);
static_assert(offsetof(ImageBuffer, bytesPerPixel) == 4);
static_assert(offsetof(ImageBuffer, width) == 8);
static_assert(offsetof(ImageBuffer, height) == 12);
static_assert(offsetof(ImageBuffer, pitch) == 16);
static_assert(offsetof(ImageBuffer, reserved) == 20);

// Allocates a zero-filled block with its header set; null when the sizes do not fit.
// Backends make the window's framebuffer with it; createImageBuffer builds on it.
ImageBuffer* allocateImageBuffer(int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch);
// The same with the rows left unwritten, for a maker that writes every byte of them itself.
ImageBuffer* allocateImageBufferRows(int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch);

}  // namespace kst
