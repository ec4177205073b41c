#pragma once
// A 0xAARRGGBB colour as a pixel of a buffer's own size.

#include <cstdint>

namespace kst {

// 4 bytes: the colour itself; 2 bytes: its red, green and blue reduced to 5-6-5;
// 1 byte: the low byte, a palette index.
inline uint32_t nativePixel(uint32_t colour, int32_t bytesPerPixel) {
    if (bytesPerPixel == 1) return colour & 0xFF;
    if (bytesPerPixel == 2)
        return (((colour >> 19) & 0x1F) << 11) | (((colour >> 10) & 0x3F) << 5) | ((colour >> 3) & 0x1F);
    return colour;
}

}  // namespace kst
