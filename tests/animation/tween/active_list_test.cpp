/*
 * Exercises the shared list of running tweens: how it grows, how it closes gaps, and how it copes
 * with tweens that finish or start while a pass is walking it. Tests give each tween its own
 * number as the from value, add or start it, advance the headless clock and run one pass. The
 * counting curve receives that number back as its begin value and tallies the call there. The
 * tallies then tell whether a pass evaluated a tween once, twice or not at all. They are global,
 * so they are zeroed before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kst/animation/tween/tween.h"
#include "platform/headless/headless.h"

namespace kst {
namespace {

// Each tween's from value is its number, so a curve can tell which tween called it.
constexpr int kMaxTweens = 16;
int callsOf[kMaxTweens] = {};
double countPerTween(double current, double time, double duration, double begin, double change) {
    // The begin value doubles as the array index, so a test may only number its tweens 0 to 15.
    ++callsOf[static_cast<int>(begin)];
    return easeLinear(current, time, duration, begin, change);
}

class ActiveTweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        for (int& calls : callsOf) calls = 0;
    }

    // The half-unit span keeps values of different tweens apart: tween 3 runs from 3 to 3.5 and
    // never reaches tween 4's range.
    void prepare(Tween& tween, int number) {
        initSingleTweenWithCurve(tween, countPerTween);
        setTweenFrom(tween, number);
        setTweenTo(tween, number + 0.5);
    }

    // Calls the updater directly instead of running the engine loop, so time moves only where a
    // test advances the clock.
    void pass() {
        Event event{};
        updateActiveTweens(0.f, -1, event);
    }
};

TEST_F(ActiveTweensTest, AdditionReturnsTheOldCountAndTheSixthGrowsTheListToTen) {
    EXPECT_EQ(activeTweens().capacity, 0);
    Tween tweens[11];
    for (int i = 0; i < 11; ++i) {
        prepare(tweens[i], i);
        EXPECT_EQ(addActiveTween(tweens[i]), i);
        EXPECT_EQ(tweens[i].listIndex, i);
        // Growth happens when a full list receives one more: i = 5 takes the capacity from 5 to
        // 10, and i = 10 takes it to 15.
        const int32_t expectedCapacity = i < 5 ? 5 : (i < 10 ? 10 : 15);
        EXPECT_EQ(activeTweens().capacity, expectedCapacity) << "after tween " << i + 1;
    }
    EXPECT_EQ(activeTweens().count, 11);
}

TEST_F(ActiveTweensTest, RemovalClosesTheGapInOrderAndNeverShrinks) {
    Tween tweens[6];
    for (int i = 0; i < 6; ++i) {
        prepare(tweens[i], i);
        startTween(tweens[i], 10);
    }
    removeActiveTween(tweens[2]);
    removeActiveTween(tweens[0]);
    removeActiveTween(tweens[2]);  // no longer listed: nothing happens
    const ActiveTweenList& list = activeTweens();
    ASSERT_EQ(list.count, 4);
    // Removing 2 leaves 0, 1, 3, 4, 5; removing 0 then moves the rest down one place, and each
    // stored listIndex must follow.
    const int expected[] = {1, 3, 4, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list.tweens[i], &tweens[expected[i]]) << i;
        EXPECT_EQ(tweens[expected[i]].listIndex, i);
    }
    EXPECT_EQ(list.capacity, 10);
}

TEST_F(ActiveTweensTest, ThreeTweensFinishInDurationOrderWhileTheOthersKeepAdvancing) {
    Tween tweens[3];
    for (int i = 0; i < 3; ++i) prepare(tweens[i], i);
    startTween(tweens[0], 1);
    startTween(tweens[1], 2);
    startTween(tweens[2], 3);

    std::vector<int> finishOrder;
    int finishFrame[3] = {};
    for (int frame = 1; frame <= 16; ++frame) {  // quarter-second frames up to 4 s
        headless::advanceClock(0.25);
        // Taken before the pass, so each check below measures this frame alone.
        const int callsBefore[3] = {callsOf[0], callsOf[1], callsOf[2]};
        const double valuesBefore[3] = {getTweenValue(tweens[0]), getTweenValue(tweens[1]), getTweenValue(tweens[2])};
        pass();
        for (int i = 0; i < 3; ++i) {
            if (finishFrame[i] != 0) continue;
            if (isTweenFinished(tweens[i]) != 0) {
                finishFrame[i] = frame;
                finishOrder.push_back(i);
                EXPECT_EQ(callsOf[i], callsBefore[i]) << "the finishing update evaluates no curve";
            } else {
                EXPECT_EQ(callsOf[i], callsBefore[i] + 1) << "tween " << i << " frame " << frame;
                EXPECT_GT(getTweenValue(tweens[i]), valuesBefore[i]) << "tween " << i << " frame " << frame;
            }
        }
        EXPECT_EQ(activeTweens().count, 3 - static_cast<int32_t>(finishOrder.size())) << "frame " << frame;
    }
    EXPECT_EQ(finishOrder, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(finishFrame[0], 4);  // 1 s
    EXPECT_EQ(finishFrame[1], 8);
    EXPECT_EQ(finishFrame[2], 12);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(getTweenValue(tweens[i]), i + 0.5);
}

TEST_F(ActiveTweensTest, TweensFinishingMidPassDoNotMakeOthersSkipOrRepeat) {
    // Tweens 0, 2 and 3 finish in this pass, 1 and 4 keep running.
    Tween tweens[5];
    const double durations[] = {1, 5, 1, 1, 5};
    for (int i = 0; i < 5; ++i) {
        prepare(tweens[i], i);
        startTween(tweens[i], durations[i]);
    }
    headless::advanceClock(2);
    pass();
    EXPECT_EQ(callsOf[1], 1);
    EXPECT_EQ(callsOf[4], 1);
    for (int i : {0, 2, 3}) {
        EXPECT_EQ(isTweenFinished(tweens[i]), -1) << i;
        EXPECT_EQ(callsOf[i], 0) << i;
    }
    ASSERT_EQ(activeTweens().count, 2);
    EXPECT_EQ(activeTweens().tweens[0], &tweens[1]);
    EXPECT_EQ(activeTweens().tweens[1], &tweens[4]);
    // Two of five seconds have passed, so the value is 1 + 0.5 · 2 / 5 = 1.2.
    EXPECT_EQ(getTweenValue(tweens[1]), 1 + 0.5 * 2 / 5);
    EXPECT_EQ(getTweenValue(tweens[4]), 4 + 0.5 * 2 / 5);
}

Tween* lateTween = nullptr;
double startLateTween(double current, double time, double duration, double begin, double change) {
    // Once the late tween is listed the count is 2, so later calls cannot restart it.
    if (lateTween && activeTweens().count == 1) startTween(*lateTween, 1);
    return countPerTween(current, time, duration, begin, change);
}

TEST_F(ActiveTweensTest, TweensStartedDuringAPassWaitForTheNextOne) {
    Tween starter, late;
    prepare(starter, 0);
    setTweenCurve(starter, startLateTween);
    prepare(late, 1);
    lateTween = &late;
    startTween(starter, 10);
    headless::advanceClock(1);
    pass();
    EXPECT_EQ(activeTweens().count, 2);
    EXPECT_EQ(callsOf[0], 1);
    EXPECT_EQ(callsOf[1], 0);
    lateTween = nullptr;
    headless::advanceClock(0.5);
    pass();
    EXPECT_EQ(callsOf[0], 2);
    // Started at 1 s and now at 1.5 s, the late tween is halfway, so its curve is evaluated.
    EXPECT_EQ(callsOf[1], 1);
}

}  // namespace
}  // namespace kst
