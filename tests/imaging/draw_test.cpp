/*
 * Draws a 10 × 10 image of numbered pixels onto an empty 20 × 20 target and checks which source
 * pixel arrives at each place. The geometry tests vary position, source corner and size, then let
 * one shared helper compare the whole target, so stray pixels outside the block fail too. The
 * tests of modes and of custom functions use images of one pixel instead, where a single value
 * shows the result. The last tests cover draws that must leave the target alone and a draw that
 * goes to the window.
 */
#include <gtest/gtest.h>

#include "imaging_fixture.h"
#include "kst/imaging/draw.h"

namespace kst::test {

namespace {

class DrawTest : public ImagingTest {
protected:
    // The target starts as all 0, which is the value expectBlock demands outside the drawn block.
    void SetUp() override {
        ImagingTest::SetUp();
        create(image, 10, 10, 0, 32);
        numberPixels(image);
        create(target, 20, 20, 0, 32);
    }
    // Target pixels equal the source pixels of the block at (tx, ty) from (sx, sy), 0 elsewhere.
    void expectBlock(int32_t tx, int32_t ty, int32_t width, int32_t height, int32_t sx, int32_t sy) {
        for (int32_t y = 0; y < target.height; ++y)
            for (int32_t x = 0; x < target.width; ++x) {
                // The right and bottom edges are exclusive, so a width and height of 0 put no
                // pixel inside and the whole target must be 0. Tests that expect nothing drawn use
                // it that way.
                const bool inside = x >= tx && x < tx + width && y >= ty && y < ty + height;
                ASSERT_EQ(getPixel(target, {x, y}), inside ? numbered(sx + x - tx, sy + y - ty) : 0u)
                    << "at " << x << ", " << y;
            }
    }
    Image image;
    Image target;
};

TEST_F(DrawTest, WholeImageByDefault) {
    draw(image, target.buffer, 5, 5, 0, 0, 0, 0, BLEND_COPY);
    expectBlock(5, 5, 10, 10, 0, 0);
}

// A size that isn't 0 is the distance to the last column and row: 4 from column 0 takes columns
// 0…4, five in all.
TEST_F(DrawTest, ExplicitSizeCoversOneMore) {
    drawOnto(image, target, 0, 0, 0, 0, 4, 4, BLEND_COPY);
    expectBlock(0, 0, 5, 5, 0, 0);
}

// From column 6 and row 7 of a 10 × 10 image, 10 − 6 = 4 columns and 10 − 7 = 3 rows remain.
TEST_F(DrawTest, DefaultSizeFromAnOffsetIsTheRest) {
    draw(image, target.buffer, 1, 2, 6, 7, 0, 0, BLEND_COPY);
    expectBlock(1, 2, 4, 3, 6, 7);
}

// Both column ends, 200 and 200 + 5, clamp to 9, which leaves one column instead of none.
TEST_F(DrawTest, CornersClampIntoTheImage) {
    draw(image, target.buffer, 3, 4, 200, 0, 5, 2, BLEND_COPY);  // one column, 9
    expectBlock(3, 4, 1, 3, 9, 0);
}

// The end is worked out from the unclamped start, −5 + 7 = 2. The block isn't shifted by the five
// columns cut off.
TEST_F(DrawTest, NegativeSourceStartStillDrawsAtPosition) {
    draw(image, target.buffer, 6, 6, -5, -5, 7, 7, BLEND_COPY);  // columns and rows 0…2
    expectBlock(6, 6, 3, 3, 0, 0);
}

// The transparent cases show that the key colour FF00FF is matched whatever its alpha, and that
// other pixels arrive with alpha 0. Ids without a mode, 39 and −1, leave the destination as it
// was.
TEST_F(DrawTest, PutModesByBlendId) {
    struct Case {
        int32_t mode;
        uint32_t source, destination, expected;
    };
    const Case cases[] = {
        {BLEND_COPY, 0x12345678, 0x9ABCDEF0, 0x12345678},
        {BLEND_INVERT, 0x12345678, 0x9ABCDEF0, 0xEDCBA987},
        {BLEND_TRANSPARENT, 0x80FF00FF, 0x9ABCDEF0, 0x9ABCDEF0},
        {BLEND_TRANSPARENT, 0xFF123456, 0x9ABCDEF0, 0x00123456},
        {BLEND_AND, 0x12345678, 0xF0F0F0F0, 0x10305070},
        {BLEND_OR, 0x12345678, 0xF0F0F0F0, 0xF2F4F6F8},
        {BLEND_XOR, 0x12345678, 0xF0F0F0F0, 0xE2C4A688},
        {BLEND_ALPHA, 0xFFFFFFFF, 0xFF000000, 0xFFFEFEFE},
        {BLEND_ALPHA, 0x00FFFFFF, 0x9ABCDEF0, 0x9ABCDEF0},
        {BLEND_ADD, 0xFFFFFFFF, 0x00000000, 0xFEFEFEFE},  // constant alpha 255
        {BLEND_DESTINATION, 0xFFFFFFFF, 0x9ABCDEF0, 0x9ABCDEF0},
        {BLEND_MULTIPLY, 0x80FF8040, 0xFF808080, 0xFF7F6050},  // framed: the image has 4-byte pixels
        {39, 0xFFFFFFFF, 0x9ABCDEF0, 0x9ABCDEF0},
        {-1, 0xFFFFFFFF, 0x9ABCDEF0, 0x9ABCDEF0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Image source(1, 1, c.source, 32);
        Image destination(1, 1, c.destination, 32);
        drawOnto(source, destination, 0, 0, 0, 0, 0, 0, c.mode);
        EXPECT_EQ(getPixel(destination, {0, 0}), c.expected);
    }
}

// Returns a sum that is right only if both the source pixel and the caller's pointer came through:
// 0x10 + 5 = 0x15.
uint32_t recordParameter(uint32_t source, uint32_t, void* parameter) {
    return source + *static_cast<uint32_t*>(parameter);
}

TEST_F(DrawTest, CustomModeUsesCallersFunctionAndParameter) {
    Image source(1, 1, 0x10, 32);
    Image destination(1, 1, 0, 32);
    uint32_t extra = 5;
    drawOnto(source, destination, 0, 0, 0, 0, 0, 0, BLEND_CUSTOM, recordParameter, &extra);
    EXPECT_EQ(getPixel(destination, {0, 0}), 0x15u);
    drawOnto(source, destination, 0, 0, 0, 0, 0, 0, BLEND_CUSTOM);  // no function: nothing
    EXPECT_EQ(getPixel(destination, {0, 0}), 0x15u);
}

// The first draw has to leave the target empty, or the second check couldn't tell which draw made
// the block.
TEST_F(DrawTest, NearlyInvisibleImageSkippedUnlessAlphaCopied) {
    image.opacity = 3;
    draw(image, target.buffer, 0, 0, 0, 0, 0, 0, BLEND_COPY);
    expectBlock(0, 0, 0, 0, 0, 0);
    makeAlphaCopy(image);
    draw(image, target.buffer, 0, 0, 0, 0, 0, 0, BLEND_COPY);
    expectBlock(0, 0, 10, 10, 0, 0);
}

TEST_F(DrawTest, NothingDrawnOntoOtherPixelSizeOrFromEmptyImage) {
    Image narrow(4, 4, 0x00FF00, 16);
    // Read back rather than assumed, since a 16-bit pixel may not return the colour it was filled
    // with.
    const uint32_t before = getPixel(narrow, {0, 0});
    draw(image, narrow.buffer, 0, 0, 0, 0, 0, 0, BLEND_COPY);
    EXPECT_EQ(getPixel(narrow, {0, 0}), before);
    draw(Image(), target.buffer, 0, 0, 0, 0, 0, 0, BLEND_COPY);
    expectBlock(0, 0, 0, 0, 0, 0);
}

// The block fills 630…639 by 470…479 of the window; its opposite corners are read back through a
// copy of the framebuffer.
TEST_F(DrawTest, TargetImageWithoutBufferIsTheWindow) {
    Image window;
    drawOnto(image, window, 630, 470, 0, 0, 0, 0, BLEND_COPY);
    Image check;
    copyFromBuffer(check, windowFramebuffer(), 630, 470, 10, 10);
    EXPECT_EQ(getPixel(check, {0, 0}), numbered(0, 0));
    EXPECT_EQ(getPixel(check, {9, 9}), numbered(9, 9));
}

}  // namespace

}  // namespace kst::test
