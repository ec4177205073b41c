#pragma once
// A headless window for every pixel test, and small buffers filled pixel by pixel.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace kst::test {

class PixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        openWindow(640, 480, 32, 1, 0, 0);
        ASSERT_NE(windowFramebuffer(), nullptr);
    }
    void TearDown() override {
        for (ImageBuffer* buffer : owned) destroyImageBuffer(buffer);
        headless::reset();
    }

    ImageBuffer* buffer(int32_t width, int32_t height, uint32_t fill = 0, int32_t depth = 32) {
        ImageBuffer* made = createImageBuffer(width, height, fill, depth, 0);
        if (made) owned.push_back(made);
        return made;
    }

    // A 1 × 1 buffer holding one pixel.
    ImageBuffer* single(uint32_t pixel) { return buffer(1, 1, pixel); }

    std::vector<ImageBuffer*> owned;
};

inline uint32_t pixel(const ImageBuffer* buffer, int32_t x, int32_t y) {
    uint32_t value;
    std::memcpy(&value, buffer->row(y) + x * 4, 4);
    return value;
}

inline void setPixel(ImageBuffer* buffer, int32_t x, int32_t y, uint32_t value) {
    std::memcpy(buffer->row(y) + x * 4, &value, 4);
}

// Every pixel of a 4-byte buffer gets a value unique to its position: 0xFF00YYXX.
inline void numberPixels(ImageBuffer* buffer) {
    for (int32_t y = 0; y < buffer->height; ++y)
        for (int32_t x = 0; x < buffer->width; ++x)
            setPixel(buffer, x, y, 0xFF000000u | static_cast<uint32_t>(y) << 8 | static_cast<uint32_t>(x));
}

}  // namespace kst::test
