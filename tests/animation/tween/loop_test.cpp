#include <gtest/gtest.h>

#include <vector>

#include "kst/animation/tween/tween.h"
#include "kst/engine/engine.h"
#include "platform/headless/headless.h"

namespace kst {
namespace {

// Every frame sleeps 1 ms, which the headless clock turns into one tick of 2^-7 s, so the
// clock readings and the linear values below are exact.
constexpr double kTick = 0.0078125;

Tween* tween = nullptr;
int frame = 0;
int curveCalls = 0;
std::vector<double> valueAtFrameStart;  // the tween's value as each frame's update begins
int32_t screenA = -1, screenB = -1, lateScreen = -1;

double countingLinear(double current, double time, double duration, double begin, double change) {
    ++curveCalls;
    return easeLinear(current, time, duration, begin, change);
}

// Attached before the loop starts, so it runs ahead of the tween updater on its screen.
void recordFrame() {
    valueAtFrameStart.push_back(getTweenValue(*tween));
    ++frame;
}

void startTweenOnFirstFrame(double duration, double to) {
    if (frame != 0) return;
    initSingleTweenWithCurve(*tween, countingLinear);
    setTweenTo(*tween, to);
    startTween(*tween, duration);
}

void beginEngine(void (*onStartHandler)()) {
    headless::reset();
    headless::setSleepScale(kTick);
    add(engineState().onStart, onStartHandler);
    ASSERT_EQ(startEngine(640, 480, 0, 4), -1);
}

class TweenLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        tween = &owned;
        frame = 0;
        curveCalls = 0;
        valueAtFrameStart.clear();
    }
    Tween owned;
};

// A 5-tick tween from 0 to 1000, started in the screen's first update, then ten frames.
void shortTweenUpdate(float, int32_t, Event&) {
    startTweenOnFirstFrame(5 * kTick, 1000);
    recordFrame();
    if (frame == 10) quit(-1);
}

void startWithOneScreen() {
    screenA = addScreen();
    add(screenAt(screenA).onUpdate, shortTweenUpdate);
    switchScreenNow(screenA);
}

TEST_F(TweenLoopTest, TweenStartedInAScreenHandlerAdvancesOncePerFrame) {
    beginEngine(startWithOneScreen);
    EXPECT_EQ(frame, 10);
    // Frame k's updater sets the value to 200 · k; the handler sees it a frame later.
    const std::vector<double> expected = {0, 0, 200, 400, 600, 800, 1000, 1000, 1000, 1000};
    EXPECT_EQ(valueAtFrameStart, expected);
    EXPECT_EQ(curveCalls, 5);  // frames 0 … 4; frame 5 reaches the duration and sets the end value
    EXPECT_EQ(isTweenFinished(*tween), -1);
    EXPECT_EQ(activeTweens().count, 0);
}

// A 100-tick tween from 0 to 100, so its value after frame k's update is k. Screen A hands
// over to B at frame 3; B registers a new screen at frame 6 and hands over to it.
void lateScreenUpdate(float, int32_t, Event&) {
    recordFrame();
    if (frame == 10) quit(-1);
}

void screenBUpdate(float, int32_t, Event&) {
    recordFrame();
    if (frame != 7) return;
    lateScreen = addScreen();
    add(screenAt(lateScreen).onUpdate, lateScreenUpdate);
    switchScreenNow(lateScreen);
}

void screenAUpdate(float, int32_t, Event&) {
    startTweenOnFirstFrame(100 * kTick, 100);
    recordFrame();
    if (frame == 4) switchScreenNow(screenB);
}

void startWithTwoScreens() {
    screenA = addScreen();
    screenB = addScreen();
    add(screenAt(screenA).onUpdate, screenAUpdate);
    add(screenAt(screenB).onUpdate, screenBUpdate);
    switchScreenNow(screenA);
}

// A level made on demand after the loop started advances tweens like the first screens.
TEST_F(TweenLoopTest, TweensAdvanceOnEveryScreenThoseRegisteredAfterTheLoopStartedToo) {
    beginEngine(startWithTwoScreens);
    EXPECT_EQ(engineState().currentScreen, lateScreen);
    // Frames 0 … 3 on A, 4 … 6 on B, 7 … 9 on the late screen: one step a frame throughout.
    const std::vector<double> expected = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(valueAtFrameStart, expected);
    EXPECT_EQ(curveCalls, 10);
    EXPECT_EQ(isTweenFinished(*tween), 0);
    // The screens' own lists hold only the game's handlers.
    EXPECT_EQ(screenAt(screenA).onUpdate.count, 1);
    EXPECT_EQ(screenAt(screenB).onUpdate.count, 1);
    EXPECT_EQ(screenAt(lateScreen).onUpdate.count, 1);
}

// A tween started on a level made after the loop started, in the level's own update.
int32_t levelScreen = -1;
void levelUpdate(float, int32_t, Event&) {
    if (frame == 3) {
        initSingleTweenWithCurve(*tween, countingLinear);
        setTweenTo(*tween, 100);
        startTween(*tween, 100 * kTick);
    }
    recordFrame();
    if (frame == 8) quit(-1);
}
void menuUpdate(float, int32_t, Event&) {
    ++frame;
    valueAtFrameStart.push_back(0);
    if (frame != 3) return;
    levelScreen = addScreen();
    add(screenAt(levelScreen).onUpdate, levelUpdate);
    switchScreenNow(levelScreen);
}
void startWithAMenu() {
    screenA = addScreen();
    add(screenAt(screenA).onUpdate, menuUpdate);
    switchScreenNow(screenA);
}

TEST_F(TweenLoopTest, ATweenStartedOnALevelMadeAfterTheLoopStartedReachesItsValues) {
    beginEngine(startWithAMenu);
    EXPECT_EQ(engineState().currentScreen, levelScreen);
    const std::vector<double> expected = {0, 0, 0, 0, 0, 1, 2, 3};
    EXPECT_EQ(valueAtFrameStart, expected);
}

}  // namespace
}  // namespace kst
