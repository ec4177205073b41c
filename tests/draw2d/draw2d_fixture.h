#pragma once
// A headless window for every drawing test, small hand-made pictures, and the pixels of an
// image as one list to compare.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kst/imaging/image.h"
#include "platform/headless/headless.h"
#include "tests/imaging/imaging_fixture.h"  // fillPixels

namespace kst::test {

// The window opens in the constructor, so that the fixtures' own images can be made as they
// are constructed.
class Draw2dTest : public ::testing::Test {
protected:
    Draw2dTest() {
        headless::reset();
        openWindow(64, 48, 32, 1, 0, 0);
    }
    void SetUp() override { ASSERT_NE(windowFramebuffer(), nullptr); }
    void TearDown() override { headless::reset(); }
};

using Pixels = std::vector<uint32_t>;

inline Pixels pixelsOf(const Image& image) {
    Pixels pixels;
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) pixels.push_back(getPixel(image, {x, y}));
    return pixels;
}

// Every pixel different, with alphas from clear to opaque: 0xAA00YYXX, alpha by position.
inline uint32_t marked(int32_t x, int32_t y) {
    static constexpr uint32_t alphas[] = {0xFF, 0x00, 0x80, 0x01, 0xFE, 0x40, 0xC0};
    return alphas[(x + 3 * y) % 7] << 24 | static_cast<uint32_t>(y) << 8 | static_cast<uint32_t>(x) | 0x00400000;
}

inline void markPixels(Image& image) {
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) setPixel(image, {x, y}, marked(x, y));
}

}  // namespace kst::test
