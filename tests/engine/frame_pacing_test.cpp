// Frame statistics, the frame-rate limit and screens that animate, on the headless backend,
// whose frames each sleep 1 ms of its test clock; the screen's update moves the clock on to
// give each frame its time. CTest runs every case in a process of its own.

#include <gtest/gtest.h>

#include <vector>

#include "kst/engine/engine.h"
#include "kst/engine/frame_pacing.h"
#include "platform/headless/headless.h"

namespace {

std::vector<double> workSeconds;  // by frame: how long the frame's update takes
size_t frame = 0;
int32_t renders = 0;
bool clearRedraw = false;  // each update takes back the redraw request

void work(float, int32_t, kst::Event&) {
    kst::headless::advanceClock(workSeconds[frame]);
    if (clearRedraw) kst::engineState().redrawRequested = 0;
    if (++frame == workSeconds.size()) kst::quit(-1);
}

int32_t screen = -1;
bool animate = false;

void startScreen() {
    screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onRender, [](kst::Image&) { ++renders; });
    kst::add(kst::screenAt(screen).onUpdate, work);
    if (animate) kst::setContinuousRedraw(screen, -1);
    kst::switchScreenNow(screen);
}

class FramePacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        kst::headless::reset();
        kst::headless::setClock(10);
        frame = 0;
        renders = 0;
    }
    void run(std::vector<double> seconds) {
        workSeconds = std::move(seconds);
        kst::add(kst::engineState().onStart, startScreen);
        ASSERT_EQ(kst::startEngine(640, 480, 0, 4), -1);
    }
};

TEST_F(FramePacingTest, FiguresOfTheLastSecond) {
    // 30 frames of 16 ms (15 ms of work and the 1 ms sleep), the eleventh 50 ms: it missed its
    // refresh (more than 1.5 periods at 60 Hz). The first frame has no start to count from.
    std::vector<double> seconds(30, 0.015);
    seconds[10] = 0.049;
    run(seconds);
    const kst::FrameStatistics figures = kst::frameStatistics();
    EXPECT_EQ(figures.framesShown, 29);
    EXPECT_EQ(figures.lateFrames, 1);
    EXPECT_EQ(figures.framesInLastSecond, 29);
    EXPECT_NEAR(figures.lastFrameSeconds, 0.016, 1e-9);
    EXPECT_NEAR(figures.meanSeconds, (28 * 0.016 + 0.050) / 29, 1e-9);
    EXPECT_NEAR(figures.medianSeconds, 0.016, 1e-9);
    EXPECT_NEAR(figures.percentile99Seconds, 0.050, 1e-9);  // nearest rank: the 29th of 29
    double recent[4];
    ASSERT_EQ(kst::recentFrameTimes(recent, 4), 4);
    EXPECT_NEAR(recent[3], 0.016, 1e-9);
}

TEST_F(FramePacingTest, OnlyTheLastSecondIsSummedAndSlowFramesAreLate) {
    run(std::vector<double>(25, 0.100));  // frames of 101 ms
    const kst::FrameStatistics figures = kst::frameStatistics();
    EXPECT_EQ(figures.framesShown, 24);
    EXPECT_EQ(figures.lateFrames, 24);
    EXPECT_EQ(figures.framesInLastSecond, 10);  // ending within 1 s of the last: 10 × 101 ms > 1 s
    EXPECT_NEAR(figures.medianSeconds, 0.101, 1e-9);
    kst::headless::advanceClock(2);
    EXPECT_EQ(kst::frameStatistics().framesInLastSecond, 0) << "a second without frames";
    EXPECT_EQ(kst::frameStatistics().meanSeconds, 0);
}

TEST_F(FramePacingTest, NoFramesNoFigures) {
    const kst::FrameStatistics figures = kst::frameStatistics();
    EXPECT_EQ(figures.framesShown, 0);
    EXPECT_EQ(figures.medianSeconds, 0);
    double recent[1];
    EXPECT_EQ(kst::recentFrameTimes(recent, 1), 0);
}

TEST_F(FramePacingTest, TheTestClockMovesOneMillisecondAFrameWhateverTheLimit) {
    kst::setFrameRateLimit(30);
    EXPECT_EQ(kst::frameRateLimit(), 30);
    run(std::vector<double>(5, 0.0));
    EXPECT_NEAR(kst::clockSeconds(), 10.005, 1e-9);
}

TEST_F(FramePacingTest, FrameRateLimitDefaultsToTheDisplayAndZeroIsUnpaced) {
    EXPECT_EQ(kst::frameRateLimit(), kst::FRAME_RATE_OF_DISPLAY);
    kst::setFrameRateLimit(0);
    EXPECT_EQ(kst::frameRateLimit(), 0);
    kst::setFrameRateLimit(-7);
    EXPECT_EQ(kst::frameRateLimit(), kst::FRAME_RATE_OF_DISPLAY);
}

// The redraw request is taken back each update (as a screen that has nothing new to draw would
// leave it): an animating screen renders every frame regardless.
TEST_F(FramePacingTest, AnAnimatingScreenRendersEveryFrame) {
    animate = true;
    clearRedraw = true;
    run(std::vector<double>(6, 0.0));
    EXPECT_EQ(renders, 6);
    EXPECT_EQ(kst::continuousRedraw(screen), -1);
}

TEST_F(FramePacingTest, AStillScreenRendersOnlyWhenAsked) {
    animate = false;
    clearRedraw = true;
    run(std::vector<double>(6, 0.0));
    EXPECT_EQ(renders, 1);  // the switch's request
    EXPECT_EQ(kst::continuousRedraw(screen), 0);
}

TEST(FramePacingDeathTest, AnUnregisteredScreenIsARangeError) {
    EXPECT_EXIT(kst::setContinuousRedraw(3, -1), ::testing::ExitedWithCode(201), "setContinuousRedraw");
}

}  // namespace
