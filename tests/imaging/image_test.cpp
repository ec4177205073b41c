#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "imaging_fixture.h"
#include "kst/imaging/draw.h"

namespace kst::test {

namespace {

using ImageTest = ImagingTest;

// The colour with alpha 0 that a new picture keeps wherever the source had no pixel to give.
constexpr uint32_t BLANK = 0x00FF00FF;

// The width and height are those of the part that got source pixels, not of the image; the rest
// must be blank. ASSERT_EQ leaves only this helper at the first mismatch, and the calling test
// goes on.
void expectNumberedBlock(const Image& image, int32_t sx, int32_t sy, int32_t width, int32_t height) {
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            ASSERT_EQ(getPixel(image, {x, y}), x < width && y < height ? numbered(sx + x, sy + y) : BLANK)
                << "at " << x << ", " << y;
}

TEST_F(ImageTest, NewImageIsEmptyAndOpaque) {
    const Image image;
    EXPECT_EQ(image.buffer, nullptr);
    EXPECT_EQ(image.alphaCopy, nullptr);
    EXPECT_EQ(getOpacity(image), 255);
    EXPECT_EQ(getWidth(image), 0);
    EXPECT_EQ(getHeight(image), 0);
    EXPECT_EQ(getBytesPerPixel(image), 0);
}

TEST_F(ImageTest, CreateTakesSizesFromBuffer) {
    Image image;
    EXPECT_EQ(create(image, 5, 3, 0xFF112233, 32), -1);
    EXPECT_EQ(getWidth(image), 5);
    EXPECT_EQ(getHeight(image), 3);
    EXPECT_EQ(getBytesPerPixel(image), 4);
    // Five pixels are 20 bytes, but a row takes 32, so row addresses must be built from the pitch
    // and not from the width.
    EXPECT_EQ(getPitch(image), 32);
    EXPECT_EQ(getPixel(image, {4, 2}), 0xFF112233u);
    // A failed create empties the image but keeps its old size.
    EXPECT_EQ(create(image, 0, 7, 0, 32), 0);
    EXPECT_EQ(image.buffer, nullptr);
    EXPECT_EQ(image.width, 5);
    EXPECT_EQ(image.height, 3);
}

TEST_F(ImageTest, CopyFromBufferDefaultsToWholeSource) {
    Image source(10, 8, 0, 32);
    numberPixels(source);
    Image copy;
    // Width and height 0 stand for everything from the corner to the source's far edges.
    EXPECT_EQ(copyFromBuffer(copy, source.buffer, 0, 0, 0, 0), -1);
    EXPECT_EQ(copy.width, 10);
    EXPECT_EQ(copy.height, 8);
    EXPECT_NE(copy.buffer, source.buffer);
    expectNumberedBlock(copy, 0, 0, 10, 8);
}

TEST_F(ImageTest, RegionPastTheEdgeStaysBlank) {
    Image source(10, 8, 0, 32);
    numberPixels(source);
    Image copy;
    // Of the 5 × 4 region only 10 − 7 = 3 columns and 8 − 6 = 2 rows exist in the source. The copy
    // still gets the full size asked for.
    EXPECT_EQ(copyFromImage(copy, source, 7, 6, 5, 4), -1);
    EXPECT_EQ(copy.width, 5);
    EXPECT_EQ(copy.height, 4);
    expectNumberedBlock(copy, 7, 6, 3, 2);
}

TEST_F(ImageTest, CopyFailsWithoutSource) {
    // Starts with a buffer to show that a failed copy empties the target instead of leaving the
    // old picture in it.
    Image image(4, 4, 0, 32);
    EXPECT_EQ(copyFromBuffer(image, nullptr, 0, 0, 0, 0), 0);
    EXPECT_EQ(image.buffer, nullptr);
}

// A record that last held 2-byte pixels once made its copy at that depth, and a copy of
// 4-byte pixels came out blank while reporting success. A copy now has its source's depth.
TEST_F(ImageTest, CopyTakesTheSourcesDepth) {
    Image source(4, 4, 0xFF123456, 32);
    Image narrow(2, 2, 0, 16);
    EXPECT_EQ(copyFromImage(narrow, source, 0, 0, 0, 0), -1);
    EXPECT_EQ(narrow.bytesPerPixel, 4);
    EXPECT_EQ(narrow.width, 4);
    EXPECT_EQ(getPixel(narrow, {3, 3}), 0xFF123456u);

    Image wide(2, 2, 0, 32);
    Image sixteen(3, 3, 0x00FFFFFF, 16);
    EXPECT_EQ(copyFromImage(wide, sixteen, 0, 0, 2, 2), -1);
    EXPECT_EQ(wide.bytesPerPixel, 2);
    EXPECT_EQ(wide.pitch, 16);
    EXPECT_EQ(getPixel(wide, {1, 1}) & 0xFFFF, 0xFFFFu);
}

TEST_F(ImageTest, CopyOfItsOwnBuffer) {
    Image image(6, 6, 0, 32);
    numberPixels(image);
    // Source and target are one image, so the old pixels must be read before their buffer goes
    // away.
    EXPECT_EQ(copyFromImage(image, image, 2, 3, 2, 1), -1);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    expectNumberedBlock(image, 2, 3, 2, 1);
}

TEST_F(ImageTest, ConstructionForms) {
    Image source(6, 5, 0, 32);
    numberPixels(source);
    const Image fromBuffer(source.buffer, 1, 1, 2, 2);
    expectNumberedBlock(fromBuffer, 1, 1, 2, 2);
    const Image fromImage(source, 0, 0, 0, 0);
    expectNumberedBlock(fromImage, 0, 0, 6, 5);
    // The cast picks the constructor that takes a buffer, since a bare nullptr converts to other
    // pointer types too. The requested 3 × 3 size is not taken over when there is no source.
    const Image fromNothing(static_cast<const ImageBuffer*>(nullptr), 0, 0, 3, 3);
    EXPECT_EQ(fromNothing.buffer, nullptr);
    EXPECT_EQ(fromNothing.width, 0);
}

TEST_F(ImageTest, CropKeepsRegionAndOpacity) {
    Image image(8, 8, 0, 32);
    numberPixels(image);
    image.opacity = 200;
    // A saved alpha copy matches the old size pixel for pixel, so the crop has to drop it.
    makeAlphaCopy(image);
    crop(image, 2, 3, 4, 2);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    // The buffer itself must have shrunk, not just the image's width field.
    EXPECT_EQ(image.buffer->width, 4);
    EXPECT_EQ(image.opacity, 200);
    EXPECT_EQ(image.alphaCopy, nullptr);
    expectNumberedBlock(image, 2, 3, 4, 2);
    // The image is 4 × 2 by now, so rows 2 to 4 have no source. The numbers still start at (2, 3)
    // because the pixels come from the first crop.
    crop(image, 2, 5);  // from the corner; past the bottom stays blank
    expectNumberedBlock(image, 2, 3, 2, 2);
}

// An image faded below opacity 4 is not drawn, and a crop that copied it by drawing it
// replaced its pixels by blank ones. The crop keeps them, with or without an alpha copy.
TEST_F(ImageTest, CropOfAFadedImageKeepsItsPixels) {
    for (const bool alphaCopied : {false, true}) {
        Image image(4, 4, 0xFF00FF00, 32);
        image.opacity = 3;
        if (alphaCopied) makeAlphaCopy(image);
        crop(image, 1, 1, 3, 3);
        EXPECT_EQ(getPixel(image, {0, 0}), 0xFF00FF00u) << alphaCopied;
        EXPECT_EQ(getPixel(image, {2, 2}), 0xFF00FF00u) << alphaCopied;
        EXPECT_EQ(image.opacity, 3);
    }
}

// Every byte of a buffer made for a copy, padding included, is what createImageBuffer's
// fill and putImage's copy leave, for regions inside, across and outside every edge.
TEST_F(ImageTest, CopyWritesTheBytesOfAFillAndAPut) {
    const int32_t regions[][4] = {{0, 0, 0, 0},   {3, 2, 9, 5},   {-4, -3, 12, 9}, {20, 15, 9, 6},
                                  {30, 2, 4, 4},  {2, 30, 4, 4},  {-9, 0, 3, 3},   {0, 0, 40, 30},
                                  {22, 16, 1, 1}, {5, -20, 6, 40}, {-3, 1, 7, 2}};
    for (const int32_t depth : {32, 16}) {
        Image source(23, 17, 0, depth);
        numberPixels(source);
        for (const auto& r : regions) {
            Image copy;
            ASSERT_EQ(copyFromImage(copy, source, r[0], r[1], r[2], r[3]), -1);
            ImageBuffer* expected = createImageBuffer(copy.width, copy.height, BLANK, depth, 0);
            putImage(expected, 0, 0, source.buffer, r[0], r[1], copy.width, copy.height, 1, PUT_COPY, 0, nullptr,
                     nullptr);
            const size_t bytes = static_cast<size_t>(expected->pitch) * expected->height;
            EXPECT_EQ(std::memcmp(copy.buffer->pixels(), expected->pixels(), bytes), 0)
                << depth << " bits: " << r[0] << ", " << r[1] << ", " << r[2] << ", " << r[3];
            destroyImageBuffer(expected);
        }
    }
}

}  // namespace

}  // namespace kst::test
