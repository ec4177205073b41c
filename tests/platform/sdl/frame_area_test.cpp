// Where the SDL backend shows the fixed-size frame in a window of any size, and how window
// positions come back to framebuffer pixels.

#include <gtest/gtest.h>

#include "platform/sdl/sdl_frame_area.h"

namespace {

using kst::sdl::FrameArea;

TEST(FitFrame, LargestWholeMultipleCentredAndSmoothOnlyBelowOneTimes) {
    struct Case {
        int32_t outputWidth, outputHeight;
        FrameArea expected;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480, 1}},
        {1280, 960, {0, 0, 1280, 960, 2}},
        {1279, 960, {319, 240, 640, 480, 1}},   // one pixel short of 2× stays 1×, centred
        {1920, 1080, {320, 60, 1280, 960, 2}},  // wide: bars left and right
        {640, 1000, {0, 260, 640, 480, 1}},     // tall: bars above and below
        {3840, 2160, {640, 120, 2560, 1920, 4}},  // height-bound
        {320, 240, {0, 0, 320, 240, 0}},        // shrunk, whole window
        {400, 240, {40, 0, 320, 240, 0}},       // shrunk, proportions kept
        {0, 480, {0, 0, 0, 0, 1}},              // nothing to show into
    };
    for (const Case& c : cases) {
        const FrameArea& want = c.expected;
        const FrameArea got = kst::sdl::fitFrame(c.outputWidth, c.outputHeight, 640, 480);
        EXPECT_EQ(got.x, want.x) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(got.y, want.y) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(got.width, want.width) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(got.height, want.height) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(got.scale, want.scale) << c.outputWidth << "x" << c.outputHeight;
    }
}

// Every output pixel of a block maps to the block's framebuffer pixel; the border maps outside.
TEST(FrameCoordinate, EachBlockComesBackToItsPixelExactly) {
    for (int32_t scale : {1, 2, 3}) {
        const int32_t start = 7;
        for (int32_t p = 0; p < 640 * scale; ++p)
            ASSERT_EQ(kst::sdl::frameCoordinate(start + p, start, 640 * scale, 640), p / scale) << scale;
        EXPECT_EQ(kst::sdl::frameCoordinate(start - 1, start, 640 * scale, 640), -1);
        EXPECT_EQ(kst::sdl::frameCoordinate(start + 640 * scale, start, 640 * scale, 640), 640);
    }
    EXPECT_EQ(kst::sdl::frameCoordinate(319, 0, 320, 640), 638);  // shrunk to half
}

TEST(OpeningScale, DensityWholeScaleThatStillFits) {
    struct Case {
        float dotsPerInch;
        int32_t usableWidth, usableHeight, scale;
    };
    const Case cases[] = {
        {96, 1920, 1080, 1},  {144, 1920, 1080, 1}, {192, 3840, 2160, 2}, {190, 3840, 2160, 2},
        {288, 3840, 2160, 3}, {288, 1280, 1000, 2}, {192, 1000, 700, 1},  {0, 3840, 2160, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kst::sdl::openingScale(c.dotsPerInch, c.usableWidth, c.usableHeight, 640, 480), c.scale)
            << c.dotsPerInch << " dpi on " << c.usableWidth << "x" << c.usableHeight;
}

}  // namespace
