#pragma once
// The engine's image: a record that owns one ImageBuffer and adds its size, an 8-bit
// opacity and an optional saved copy of the alpha channel. An image without a buffer
// stands for the window wherever a drawing target is expected.

#include <cstdint>

#include "platform/platform.h"

namespace kst {

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;
    int32_t pitch = 0;
    ImageBuffer* buffer = nullptr;
    uint8_t opacity = 255;
    uint8_t* alphaCopy = nullptr;  // width × height alphas in column order: x × height + y

    Image() = default;
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
};

// Frees the buffer and the alpha copy; width, height, bytesPerPixel and pitch stay.
void release(Image& image);

}  // namespace kst
