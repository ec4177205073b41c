/*
 * Checks that changing an image's opacity rescales the alphas stored in its pixels. Without an
 * alpha copy the factor is new level over old level, so rounding losses build up from call to
 * call. With a copy, the alphas are worked out from the saved ones and full opacity brings them
 * back exactly.
 */
#include <gtest/gtest.h>

#include "imaging_fixture.h"

namespace kst::test {

namespace {

using OpacityTest = ImagingTest;

// A one-column image holding the given alphas over the colour 0x123456.
Image alphaColumn(std::initializer_list<uint8_t> alphas) {
    // The list sets the height, so the alpha at index n lies in row n. The image starts at opacity
    // 255, which makes the first change relative to full.
    Image image(1, static_cast<int32_t>(alphas.size()), 0, 32);
    int32_t y = 0;
    for (uint8_t alpha : alphas) setPixel(image, {0, y++}, static_cast<uint32_t>(alpha) << 24 | 0x123456);
    return image;
}

TEST_F(OpacityTest, RelativeChangesAccumulateRounding) {
    Image image = alphaColumn({128});
    setOpacity(image, 100);  // 128 × 0.39215687 = 50.2
    EXPECT_EQ(getAlpha(image, {0, 0}), 50);
    EXPECT_EQ(getOpacity(image), 100);
    setOpacity(image, 255);  // 50 × 2.5499999523 = 127.4999976
    EXPECT_EQ(getAlpha(image, {0, 0}), 127);
    EXPECT_EQ(getPixel(image, {0, 0}) & 0xFFFFFF, 0x123456u);
}

TEST_F(OpacityTest, AlphaCopyRestoresExactly) {
    Image image = alphaColumn({128, 255, 3});
    // The copy has to be made before the first change, while the pixels still hold their original
    // alphas.
    makeAlphaCopy(image);
    setOpacity(image, 100);
    EXPECT_EQ(getAlpha(image, {0, 0}), 50);
    EXPECT_EQ(getAlpha(image, {0, 1}), 100);  // 255 × 0.39215687 = 99.99999
    EXPECT_EQ(getAlpha(image, {0, 2}), 1);    // 3 × 0.39215687: low alphas scale too
    setOpacity(image, 255);
    EXPECT_EQ(getAlpha(image, {0, 0}), 128);
    EXPECT_EQ(getAlpha(image, {0, 1}), 255);
    EXPECT_EQ(getAlpha(image, {0, 2}), 3);
}

TEST_F(OpacityTest, LowOpacitiesScaleLikeTwentyFiveAndLowAlphasStay) {
    // Without a copy, alpha 5 stays as it is while 6 is scaled. The stored opacity remains 10
    // although the factor uses 25.
    Image image = alphaColumn({255, 5, 6, 0});
    setOpacity(image, 10);  // factor 25 / 255 = 0.098039217
    EXPECT_EQ(getAlpha(image, {0, 0}), 25);
    EXPECT_EQ(getAlpha(image, {0, 1}), 5);
    EXPECT_EQ(getAlpha(image, {0, 2}), 1);  // 0.59 rounds to 1
    EXPECT_EQ(getAlpha(image, {0, 3}), 0);
    EXPECT_EQ(getOpacity(image), 10);
    setOpacity(image, 0);  // both levels count as 25: factor 1
    EXPECT_EQ(getAlpha(image, {0, 0}), 25);
}

TEST_F(OpacityTest, HalvesRoundToEven) {
    Image image = alphaColumn({7, 9, 11, 255});
    // Writing the field directly moves the starting level without touching the pixels, which gives
    // the factor 50 / 100.
    image.opacity = 100;
    setOpacity(image, 50);  // factor exactly 0.5: 3.5, 4.5, 5.5, 127.5
    EXPECT_EQ(getAlpha(image, {0, 0}), 4);
    EXPECT_EQ(getAlpha(image, {0, 1}), 4);
    EXPECT_EQ(getAlpha(image, {0, 2}), 6);
    EXPECT_EQ(getAlpha(image, {0, 3}), 128);
}

TEST_F(OpacityTest, ScaledPastFullStoresFull) {
    Image image = alphaColumn({255, 100});
    image.opacity = 100;  // an opaque pixel drawn into a faded image
    // 650 does not fit a byte and must be limited; keeping only its low eight bits would give 138.
    setOpacity(image, 255);  // 255 × 2.55 = 650
    EXPECT_EQ(getAlpha(image, {0, 0}), 255);
    EXPECT_EQ(getAlpha(image, {0, 1}), 255);  // 255.0 exactly
}

TEST_F(OpacityTest, NarrowImagesOnlyStoreTheValue) {
    Image image(2, 2, 0xFFFFFF, 16);
    // Pixels of 16 bits have no alpha byte to scale, so the value before the call must survive it.
    const uint32_t before = getPixel(image, {1, 1});
    setOpacity(image, 30);
    EXPECT_EQ(getOpacity(image), 30);
    EXPECT_EQ(getPixel(image, {1, 1}), before);
}

TEST_F(OpacityTest, AlphaCopyIsInColumnOrder) {
    Image image(2, 3, 0, 32);
    for (int32_t x = 0; x < 2; ++x)
        for (int32_t y = 0; y < 3; ++y) setPixel(image, {x, y}, static_cast<uint32_t>(10 * x + y) << 24);
    makeAlphaCopy(image);
    ASSERT_NE(image.alphaCopy, nullptr);
    // The index is x × height + y: pixel (1, 2) is at 1 × 3 + 2 = 5 and holds 12.
    const uint8_t expected[] = {0, 1, 2, 10, 11, 12};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(image.alphaCopy[i], expected[i]) << i;
}

}  // namespace

}  // namespace kst::test
