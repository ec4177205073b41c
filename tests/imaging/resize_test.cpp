/*
 * Checks resizing an image in place, where the flags decide how the old content gets into the new
 * size. Both sampling modes step through the source by old size over new size; nearest picks one
 * pixel, while bilinear mixes neighbours by the fraction of the position. Other tests cover what a
 * resize leaves of the opacity, the alpha copy and the buffer.
 */
#include <gtest/gtest.h>

#include "imaging_fixture.h"
#include "kst/imaging/resize.h"

namespace kst::test {

namespace {

using ResizeTest = ImagingTest;

constexpr int32_t NEAREST = RESIZE_SCALE_CONTENT;
// The bilinear flag refines the scaling flag and does not replace it; alone it leaves the image
// blank.
constexpr int32_t BILINEAR = RESIZE_SCALE_CONTENT | RESIZE_BILINEAR;

TEST_F(ResizeTest, NearestUpscaleRoundsHalvesToEven) {
    Image image(2, 2, 0, 32);
    numberPixels(image);
    resize(image, 4, 4, NEAREST);
    ASSERT_EQ(image.width, 4);
    // Scale 0.5: positions 0, 0.5, 1, 1.5 read 0, 0, 1, 1 (1.5 rounds to 2, limited to 1).
    const int32_t source[] = {0, 0, 1, 1};
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(getPixel(image, {x, y}), numbered(source[x], source[y]));
}

TEST_F(ResizeTest, BilinearUpscaleOfTwoPixels) {
    Image image(2, 1, 0, 32);
    setPixel(image, {0, 0}, 0xFF000000);
    setPixel(image, {1, 0}, 0xFFFF0000);
    resize(image, 4, 1, BILINEAR);
    // fx = 0, 0.5, 0, 0.5; the last column has no right neighbour: 0, 127.5 → 128, 255, 255.
    const uint32_t reds[] = {0, 128, 255, 255};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(getPixel(image, {x, 0}), 0xFF000000u | reds[x] << 16) << x;
}

TEST_F(ResizeTest, BilinearMixesRowsAfterRoundingEachRow) {
    Image image(2, 2, 0, 32);
    setPixel(image, {0, 0}, 0x00000000);
    setPixel(image, {1, 0}, 0x00000001);  // top: 0.5 → 0
    setPixel(image, {0, 1}, 0x00000003);
    setPixel(image, {1, 1}, 0x00000004);  // bottom: 3.5 → 4
    // Pixel (1, 1) reads position (0.5, 0.5), halfway between both columns and both rows, so all
    // four source pixels take part.
    resize(image, 4, 4, BILINEAR);
    EXPECT_EQ(getPixel(image, {1, 1}), 2u);  // 0 × 0.5 + 4 × 0.5
}

TEST_F(ResizeTest, BilinearShrinkSamplesEverySecondPixel) {
    Image image(4, 4, 0, 32);
    numberPixels(image);
    // The scale is 2, so positions 0 and 2 are whole and nothing is mixed. Odd rows and columns
    // are skipped, not averaged in.
    resize(image, 2, 2, BILINEAR);
    EXPECT_EQ(getPixel(image, {0, 0}), numbered(0, 0));
    EXPECT_EQ(getPixel(image, {1, 0}), numbered(2, 0));
    EXPECT_EQ(getPixel(image, {0, 1}), numbered(0, 2));
    EXPECT_EQ(getPixel(image, {1, 1}), numbered(2, 2));
}

TEST_F(ResizeTest, WithoutBothScaleBitsTheImageIsBlank) {
    for (int32_t flags : {0x04, 0x40, 0, RESIZE_BILINEAR}) {
        // Each round starts from a fresh opaque white image, so a blank pixel cannot be left over
        // from the round before.
        Image image(3, 3, 0xFFFFFFFF, 32);
        resize(image, 5, 2, flags);
        EXPECT_EQ(image.width, 5);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(getPixel(image, {4, 1}), 0x00FF00FFu) << flags;
        EXPECT_EQ(getPixel(image, {0, 0}), 0x00FF00FFu) << flags;
    }
}

TEST_F(ResizeTest, DropsAlphaCopyAndKeepsOpacity) {
    // Alpha 0xC8 is 200, in step with the opacity set below.
    Image image(2, 2, 0xC8000000, 32);
    image.opacity = 200;
    makeAlphaCopy(image);
    resize(image, 3, 3, NEAREST);
    EXPECT_EQ(image.alphaCopy, nullptr);
    EXPECT_EQ(image.opacity, 200);
    EXPECT_EQ(image.pitch, 16);
    setOpacity(image, 100);  // relative to 200 now: 200 × 0.5 = 100
    EXPECT_EQ(getAlpha(image, {2, 2}), 100);
}

TEST_F(ResizeTest, EmptySizeLeavesImageEmpty) {
    Image image(3, 3, 0, 32);
    // A width of 0 is no reason to keep the old picture: its buffer is gone afterwards.
    resize(image, 0, 4, NEAREST);
    EXPECT_EQ(image.buffer, nullptr);
}

}  // namespace

}  // namespace kst::test
