#include "platform/common/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {

// Past this many periods without a paced frame the old grid says nothing about the display.
constexpr double RESTART_AFTER_PERIODS = 4;

}  // namespace

double nextFrameDeadline(FramePacer& pacer, double now, double period) {
    const double sinceLast = now - pacer.deadline;
    // Input woke the last sleep early: this frame still waits for the refresh that sleep waited for.
    if (pacer.deadline > 0 && sinceLast < 0) return pacer.deadline;
    if (pacer.deadline <= 0 || sinceLast >= RESTART_AFTER_PERIODS * period) {
        pacer.deadline = now + period;
        return pacer.deadline;
    }
    // The first point of the grid after now: one period on for a frame on time, more for a late one.
    // (A frame that ends right on a point, to the clock's rounding, keeps that point.)
    const double periods = std::max(1.0, std::ceil(sinceLast / period - 1e-6));
    pacer.deadline += periods * period;
    return pacer.deadline;
}

}  // namespace kst
