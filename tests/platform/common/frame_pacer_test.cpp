// When the next frame is due: on a grid of whole periods, late frames waiting for the next
// point of it, a fresh grid after a rest.

#include <gtest/gtest.h>

#include "platform/common/frame_pacer.h"

namespace {

constexpr double PERIOD = 0.01;

struct PacedFrame {
    const char* what;
    double endsAfterDeadline;  // the frame's end, in seconds after the previous deadline
    double deadlineAfter;      // the expected deadline, in seconds after the previous one
};

TEST(FramePacer, DeadlinesStayOnTheGridOfPeriods) {
    const PacedFrame frames[] = {
        {"on time: one period on", 0.004, 0.010},
        {"ends right on the next point", 0.010, 0.010},
        {"late by a little: the point after", 0.012, 0.020},
        {"late by more than two periods", 0.025, 0.030},
        {"input woke its sleep early: the same refresh", -0.004, 0.0},
    };
    kst::FramePacer pacer;
    double deadline = kst::nextFrameDeadline(pacer, 1.0, PERIOD);
    EXPECT_DOUBLE_EQ(deadline, 1.0 + PERIOD) << "the first frame starts the grid";
    for (const PacedFrame& frame : frames) {
        const double previous = deadline;
        deadline = kst::nextFrameDeadline(pacer, previous + frame.endsAfterDeadline, PERIOD);
        EXPECT_NEAR(deadline - previous, frame.deadlineAfter, 1e-9) << frame.what;
        EXPECT_GE(deadline, previous + frame.endsAfterDeadline - 1e-12) << frame.what;
    }
}

TEST(FramePacer, ARestStartsANewGridFromTheFrameThatEndsIt) {
    kst::FramePacer pacer;
    const double first = kst::nextFrameDeadline(pacer, 1.0, PERIOD);
    const double now = first + 10 * PERIOD + 0.0033;
    EXPECT_DOUBLE_EQ(kst::nextFrameDeadline(pacer, now, PERIOD), now + PERIOD);
}

}  // namespace
