// Images and the window written as PNG: an image keeps its alpha, the window is written
// opaque, and either reads back as the pixels it was.

#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging_fixture.h"
#include "kst/png/png.h"
#include "kst/png/png_write.h"

namespace kst::test {

namespace {

using SaveTest = ImagingTest;

uint32_t decodedPixel(const std::vector<uint8_t>& png, int32_t x, int32_t y) {
    auto* buffer = static_cast<ImageBuffer*>(pngLoadMemory(png.data(), png.size(), PNG_TARGET_IMAGE_BUFFER));
    if (!buffer) return 0;
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(buffer->row(y))[x];
    std::free(buffer);
    return pixel;
}

TEST_F(SaveTest, AnImageKeepsItsAlpha) {
    Image image(3, 2, 0x00000000, 32);
    numberPixels(image);
    setPixel(image, {2, 1}, 0x40A0B0C0);
    const std::vector<uint8_t> png = encodePng(image);
    EXPECT_EQ(decodedPixel(png, 1, 0), numbered(1, 0));
    EXPECT_EQ(decodedPixel(png, 2, 1), 0x40A0B0C0u);
}

TEST_F(SaveTest, TheWindowIsWrittenOpaque) {
    auto* window = reinterpret_cast<uint32_t*>(windowFramebuffer()->row(7));
    window[5] = 0x00123456;  // the window's alpha byte is nobody's to see
    const std::vector<uint8_t> png = encodePng(Image{});
    EXPECT_EQ(decodedPixel(png, 5, 7), 0xFF123456u);
}

TEST_F(SaveTest, AnEmptyImageWithoutAWindowHasNoPixels) {
    headless::reset();
    EXPECT_TRUE(encodePng(Image{}).empty());
    EXPECT_STREQ(pngWriteFailureReason(), "the image has no pixels");
}

}  // namespace
}  // namespace kst::test
