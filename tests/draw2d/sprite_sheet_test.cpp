// Sprite sheets: how many frames a sheet holds with its margin and spacing, which pixels a
// frame's draw takes, and the frame an animation shows at a time, for each playback.

#include <cmath>
#include <limits>

#include "draw2d_fixture.h"
#include "kst/draw2d/sprite.h"

namespace kst::test {

namespace {

// Builds small sheets in memory and checks the frame arithmetic from three sides: the size of the
// grid, the pixels one numbered frame yields, and the frame number an animation gives for a time.
// Frames are numbered row by row through the grid, so a draw has something to show just for
// numbers from 0 up to the count. The animation test stands apart from the images: it needs no
// window, because it works on a list of numbers and a duration.
TEST_F(Draw2dTest, SheetsCountWholeFramesInsideTheirMarginsAndSpacing) {
    struct Case {
        int32_t width, height, frameWidth, frameHeight, spacing, margin, across, down;
    };
    // A row of n frames needs 2 × margin + n × frame + (n − 1) × spacing pixels. With frames of
    // 16, margin 1 and spacing 2, a width of 72 holds exactly 4 (2 + 64 + 6), while 64 holds 3
    // (54) but not 4. A zero frame width empties that direction alone; a negative spacing empties
    // both.
    const Case cases[] = {
        {64, 32, 16, 16, 0, 0, 4, 2},  {64, 32, 16, 16, 2, 1, 3, 1}, {72, 36, 16, 16, 2, 1, 4, 2},
        {15, 15, 16, 16, 0, 0, 0, 0},  {64, 32, 0, 16, 0, 0, 0, 2},  {64, 32, 16, 16, -1, 0, 0, 0},
        {64, 32, 16, 16, 0, 40, 0, 0},
    };
    for (const Case& c : cases) {
        SpriteSheet sheet;
        create(sheet.image, c.width, c.height, 0, 32);
        sheet.frameWidth = c.frameWidth, sheet.frameHeight = c.frameHeight;
        sheet.spacing = c.spacing, sheet.margin = c.margin;
        EXPECT_EQ(framesAcross(sheet), c.across) << "case " << (&c - cases);
        EXPECT_EQ(framesDown(sheet), c.down) << "case " << (&c - cases);
        EXPECT_EQ(frameCount(sheet), c.across * c.down) << "case " << (&c - cases);
    }
}

TEST_F(Draw2dTest, DrawingAFrameTakesItsPixelsAndNothingOutsideTheSheet) {
    SpriteSheet sheet;
    create(sheet.image, 1 + 3 * 4 + 2 * 2 + 1, 1 + 2 * 3 + 2 + 1, 0, 32);  // 3 × 2 frames of 4 × 3
    markPixels(sheet.image);
    sheet.frameWidth = 4, sheet.frameHeight = 3, sheet.spacing = 2, sheet.margin = 1;
    ASSERT_EQ(frameCount(sheet), 6);
    SpriteDraw how;
    // Copying puts the alpha down too, so even the sheet's clear pixels can be told from the
    // target.
    how.x = 2, how.y = 2, how.mode = BLEND_COPY;
    how.sourceX = 99, how.sourceWidth = 1;  // replaced by the frame's
    Image target(12, 10, 0xFF000000, 32);
    drawSpriteFrame(sheet, 4, target, how);  // the second row's middle frame: from (7, 6)
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 5;
            EXPECT_EQ(getPixel(target, {x, y}), inside ? marked(x - 2 + 7, y - 2 + 6) : 0xFF000000u) << x << ", " << y;
        }
    const Pixels before = pixelsOf(target);
    // Valid numbers are 0 to 5, so −1 and 6 are the nearest ones outside.
    for (const int32_t outside : {-1, 6, 1 << 30}) drawSpriteFrame(sheet, outside, target, how);
    EXPECT_EQ(pixelsOf(target), before);
}

TEST(SpriteAnimation, FrameAtATimeForEachPlayback) {
    struct Case {
        int32_t playback;
        double seconds;
        int32_t frame;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each frame lasts 0.5 s and starts exactly on its boundary. Ping-pong shows neither end
    // twice: its cycle is 10 11 12 13 12 11, six steps or 3 s, so 2.0 s is step 4, frame 12.
    // Negative and NaN times give the first frame.
    const Case cases[] = {
        {ANIMATION_LOOP, 0, 10},        {ANIMATION_LOOP, 0.49, 10},     {ANIMATION_LOOP, 0.5, 11},
        {ANIMATION_LOOP, 1.99, 13},     {ANIMATION_LOOP, 2.0, 10},      {ANIMATION_LOOP, 2.6, 11},
        {ANIMATION_ONCE, 1.99, 13},     {ANIMATION_ONCE, 2.0, 13},      {ANIMATION_ONCE, 1e300, 13},
        {ANIMATION_PING_PONG, 1.5, 13}, {ANIMATION_PING_PONG, 2.0, 12}, {ANIMATION_PING_PONG, 2.5, 11},
        {ANIMATION_PING_PONG, 3.0, 10}, {ANIMATION_PING_PONG, 3.5, 11}, {ANIMATION_LOOP, -1, 10},
        {ANIMATION_LOOP, nan, 10},
    };
    for (const Case& c : cases) {
        const SpriteAnimation animation{{10, 11, 12, 13}, 0.5, c.playback};
        EXPECT_EQ(animationFrame(animation, c.seconds), c.frame) << "case " << (&c - cases);
    }
    EXPECT_EQ(animationFrame(SpriteAnimation{{}, 0.5, ANIMATION_LOOP}, 1), -1);
    // A single frame has no way back, so a ping-pong cycle of 2 × n − 2 steps would have length 0
    // here.
    EXPECT_EQ(animationFrame(SpriteAnimation{{7}, 0.5, ANIMATION_PING_PONG}, 3), 7);
    EXPECT_EQ(animationFrame(SpriteAnimation{{7, 8}, 0, ANIMATION_LOOP}, 3), 7);
}

}  // namespace

}  // namespace kst::test
