#pragma once
// Small images for the filter tests: a headless window (createImageBuffer needs one) and
// images built from, and read back as, rows of 0xAARRGGBB words.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kst/filter/filter.h"
#include "platform/headless/headless.h"

namespace filter_test {

using Pixels = std::vector<uint32_t>;  // row order: x + width × y

class FilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        kst::headless::reset();
        kst::openWindow(640, 480, 32, 1, 0, 0);
        ASSERT_NE(kst::windowFramebuffer(), nullptr);
    }
    void TearDown() override { kst::headless::reset(); }

    // Fills image with the given pixels; the buffer's pitch is whatever createImageBuffer
    // chooses, so row padding is exercised too.
    static void make(kst::Image& image, int32_t width, int32_t height, const Pixels& pixels) {
        kst::release(image);
        image.buffer = kst::createImageBuffer(width, height, 0xDEADBEEF, 32, 0);
        ASSERT_NE(image.buffer, nullptr);
        image.width = width;
        image.height = height;
        image.bytesPerPixel = image.buffer->bytesPerPixel;
        image.pitch = image.buffer->pitch;
        for (int32_t y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(image.buffer->row(y));
            for (int32_t x = 0; x < width; ++x) row[x] = pixels[x + width * y];
        }
    }

    static Pixels read(const kst::Image& image) {
        Pixels pixels;
        for (int32_t y = 0; y < image.height; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(image.buffer->row(y));
            pixels.insert(pixels.end(), row, row + image.width);
        }
        return pixels;
    }

    // A picture in which every pixel differs from its neighbours, alpha included.
    static Pixels pattern(int32_t width, int32_t height) {
        Pixels pixels;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                pixels.push_back(static_cast<uint32_t>((x * 37 + y * 11) & 0xFF) << 24 | (x * 13 & 0xFF) << 16 |
                                 (y * 29 & 0xFF) << 8 | ((x * y + 7) & 0xFF));
            }
        }
        return pixels;
    }
};

inline uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

}  // namespace filter_test
