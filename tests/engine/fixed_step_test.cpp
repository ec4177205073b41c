// The fixed step: how many steps a frame runs, the interpolation factor, the cap on a slow
// frame, and one game giving the same states under three frame-time patterns.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kst/engine/fixed_step.h"

namespace {

struct Advance {
    double elapsed;
    int32_t steps;         // steps the frame runs
    double interpolation;  // afterwards
};

// 100 steps a second (10 ms), at most 3 a frame.
TEST(FixedStep, StepsAndInterpolationFrameByFrame) {
    const Advance frames[] = {
        {0.004, 0, 0.4},   // less than a step: none yet
        {0.004, 0, 0.8},
        {0.004, 1, 0.2},   // 12 ms: one step, 2 ms left
        {0.025, 2, 0.7},   // 27 ms: two
        {0.003, 1, 0.0},   // right on a step
        {-0.5, 0, 0.0},    // time never runs back
        {0.035, 3, 0.5},   // three steps and a half: the cap is not hit
        {1.0, 3, 0.5},     // a stall: three steps, the rest dropped but the part of a step
    };
    kst::FixedStep step = kst::makeFixedStep(100, 3);
    int64_t total = 0;
    for (const Advance& frame : frames) {
        EXPECT_EQ(kst::advanceFixedStep(step, frame.elapsed), frame.steps) << frame.elapsed;
        EXPECT_NEAR(kst::fixedStepInterpolation(step), frame.interpolation, 1e-9) << frame.elapsed;
        total += frame.steps;
    }
    EXPECT_EQ(step.steps, total);
    EXPECT_EQ(step.droppedNanoseconds, 970'000'000);  // 1.005 s pending, 30 ms run, 5 ms kept
}

TEST(FixedStep, OutOfRangeSettingsAndTimesFallBackToSafeOnes) {
    kst::FixedStep step = kst::makeFixedStep(0, 0);
    EXPECT_EQ(step.stepNanoseconds, 16'666'667) << "60 steps a second";
    EXPECT_EQ(step.maxStepsPerFrame, 1);
    EXPECT_DOUBLE_EQ(kst::fixedStepSeconds(kst::makeFixedStep(50, 4)), 0.02);
    EXPECT_EQ(kst::makeFixedStep(std::numeric_limits<double>::infinity(), 2).stepNanoseconds, 16'666'667);
    EXPECT_EQ(kst::advanceFixedStep(step, std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(kst::advanceFixedStep(step, std::numeric_limits<double>::infinity()), 1);
    EXPECT_LT(kst::fixedStepInterpolation(step), 1.0);
    EXPECT_GE(kst::fixedStepInterpolation(step), 0.0);
}

// A ball under gravity bouncing on a floor, kicked up at one step: the game's inputs are tied to
// steps, as a replay's are, and every step moves it by the same time.
struct Ball {
    double y = 100, velocity = 0;
    bool operator==(const Ball&) const = default;
};

void stepBall(Ball& ball, int64_t stepNumber, double dt) {
    if (stepNumber == 37) ball.velocity -= 300;  // the kick
    ball.velocity += 980 * dt;
    ball.y += ball.velocity * dt;
    if (ball.y > 400) {
        ball.y = 800 - ball.y;
        ball.velocity = -0.8 * ball.velocity;
    }
}

std::vector<Ball> playBall(const std::vector<double>& frameTimes) {
    kst::FixedStep step = kst::makeFixedStep(60, 8);
    Ball ball;
    std::vector<Ball> states;
    for (double elapsed : frameTimes)
        for (int32_t n = kst::advanceFixedStep(step, elapsed); n > 0; --n) {
            stepBall(ball, static_cast<int64_t>(states.size()), kst::fixedStepSeconds(step));
            states.push_back(ball);
        }
    return states;
}

TEST(FixedStep, TheSameGameGivesTheSameStatesWhateverTheFrameTimes) {
    // Three ways of splitting the same two seconds into frames.
    const std::vector<double> even(125, 0.016);
    std::vector<double> uneven;
    for (int32_t i = 0; i < 62; ++i) uneven.insert(uneven.end(), {0.005, 0.027});
    uneven.push_back(0.016);
    const std::vector<double> slow(20, 0.1);  // six steps a frame, under the cap of eight

    const std::vector<Ball> reference = playBall(even);
    ASSERT_EQ(reference.size(), 119u);  // 119 steps of 1/60 s fit in 2 s
    EXPECT_NE(reference[36], reference[37]);
    EXPECT_EQ(playBall(uneven), reference);
    EXPECT_EQ(playBall(slow), reference);
}

}  // namespace
