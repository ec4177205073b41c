#pragma once
// A headless window for every imaging test, and images filled pixel by pixel.

#include <gtest/gtest.h>

#include "kst/imaging/image.h"
#include "platform/headless/headless.h"

namespace kst::test {

class ImagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        openWindow(640, 480, 32, 1, 0, 0);
        ASSERT_NE(windowFramebuffer(), nullptr);
    }
    void TearDown() override { headless::reset(); }
};

// Every pixel gets a value unique to its position: 0xFF00YYXX.
inline uint32_t numbered(int32_t x, int32_t y) {
    return 0xFF000000u | static_cast<uint32_t>(y) << 8 | static_cast<uint32_t>(x);
}

inline void numberPixels(Image& image) {
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) setPixel(image, {x, y}, numbered(x, y));
}

inline void fillPixels(Image& image, uint32_t value) {
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) setPixel(image, {x, y}, value);
}

}  // namespace kst::test
