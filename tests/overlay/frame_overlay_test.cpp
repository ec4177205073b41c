// The frame figures drawn over the window on the headless backend: the box in the top-right
// corner, text in it from the built-in font, gone again once hidden.

#include <gtest/gtest.h>

#include <cstdint>

#include "kst/engine/engine.h"
#include "kst/engine/frame_pacing.h"
#include "kst/overlay/frame_overlay.h"
#include "platform/headless/headless.h"

namespace {

constexpr uint32_t SCREEN_COLOUR = 0xFF2050A0, BOX_COLOUR = 0xFF101010;

int32_t frame = 0;
int32_t hideAt = -1;
int32_t brightInBox = 0;  // text pixels seen in the box on the frame before hiding
uint32_t cornerAfterHiding = 0;

uint32_t windowPixel(int32_t x, int32_t y) {
    return reinterpret_cast<const uint32_t*>(kst::windowFramebuffer()->row(y))[x];
}

void render(kst::Image&) { kst::drawBox(nullptr, 0, 0, 639, 479, SCREEN_COLOUR, 1); }

void update(float, int32_t, kst::Event&) { kst::headless::advanceClock(0.015); }

// Added after the overlay's own per-frame handler, so it sees the frame as it is shown.
void inspect(float) {
    if (frame == hideAt) {
        for (int32_t y = 4; y < 40; ++y)
            for (int32_t x = 640 - 140; x < 636; ++x)
                if ((windowPixel(x, y) & 0xFF) > 0x80) ++brightInBox;
        EXPECT_EQ(windowPixel(635, 4), BOX_COLOUR) << "the box's top-right corner";
        EXPECT_EQ(windowPixel(636, 3), SCREEN_COLOUR) << "outside it";
        kst::showFrameStatistics(0);
    }
    if (frame == hideAt + 2) {
        cornerAfterHiding = windowPixel(635, 4);
        kst::quit(-1);
    }
    ++frame;
}

void start() {
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onRender, render);
    kst::add(kst::screenAt(screen).onUpdate, update);
    kst::switchScreenNow(screen);
}

TEST(FrameOverlay, DrawnInTheCornerWithTextAndGoneWhenHidden) {
    kst::headless::reset();
    kst::showFrameStatistics(-1);  // before the window opens: drawn once it does
    kst::add(kst::engineState().onFrame, inspect);
    EXPECT_EQ(kst::frameStatisticsShown(), -1);
    hideAt = 30;
    kst::add(kst::engineState().onStart, start);
    ASSERT_EQ(kst::startEngine(640, 480, 0, 4), -1);
    EXPECT_GT(brightInBox, 20) << "the figures' text";
    EXPECT_EQ(kst::frameStatisticsShown(), 0);
    EXPECT_EQ(cornerAfterHiding, SCREEN_COLOUR);
}

}  // namespace
