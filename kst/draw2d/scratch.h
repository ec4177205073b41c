#pragma once
// What the draw calls share: a row of pixels per thread that grows and is never given back
// (so drawing allocates nothing once it has drawn its widest row), wrapped as a one-row
// image for the blend modes, and BLEND_NORMAL onto a target row.

#include <cstdint>
#include <vector>

#include "kst/imaging/image.h"

namespace kst::draw2d {

// A one-row image over the thread's scratch pixels, with room for `count` pixels of
// `bytesPerPixel` bytes. It borrows the buffer: the image gives it back empty when it ends.
class ScratchRow {
public:
    ScratchRow(int32_t count, int32_t bytesPerPixel);
    ~ScratchRow();
    ScratchRow(const ScratchRow&) = delete;
    ScratchRow& operator=(const ScratchRow&) = delete;

    uint32_t* pixels() { return reinterpret_cast<uint32_t*>(image_.buffer->pixels()); }
    uint8_t* bytes() { return image_.buffer->pixels(); }
    // The image of the first `count` pixels (at most the room asked for).
    const Image& first(int32_t count);

private:
    Image image_;
};

// The source pixels over the target's under BLEND_NORMAL with 4-byte coverage: the same
// pixels as blendNormal, a row at a time where the processor allows.
void blendNormalRow(uint32_t* target, const uint32_t* source, int32_t count);

// The buffer a draw call writes to: the target image's, or the window's for an image without
// one; null when there is neither.
ImageBuffer* targetBuffer(Image& target);

// round(a × b / 255) for bytes a and b (the quotient is never a half: 255 is odd).
inline uint32_t byteProduct(uint32_t a, uint32_t b) {
    const uint32_t x = a * b + 128;
    return (x + (x >> 8)) >> 8;
}

// Each channel times the tint's (0xAARRGGBB), rounded: a tint of 0xFFFFFFFF keeps the pixel.
inline uint32_t tinted(uint32_t pixel, uint32_t tint) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= byteProduct((pixel >> shift) & 0xFF, (tint >> shift) & 0xFF) << shift;
    return result;
}

}  // namespace kst::draw2d
