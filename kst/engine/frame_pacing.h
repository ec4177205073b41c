#pragma once
// The frame loop's pace and its figures: how many frames a second it may show, a screen that
// animates, and the frame times of the last second.

#include <cstdint>

#include "platform/platform.h"

namespace kst {

// Pace. A frame that shows a new picture is followed by a sleep to the display's next refresh;
// a game may choose another rate.
// At most `hertz` frames a second; 0: unpaced (1 ms between frames, for benchmarks);
// FRAME_RATE_OF_DISPLAY (-1, the default): the display's refresh rate.
void setFrameRateLimit(int32_t hertz);
int32_t frameRateLimit();

// Animation. While a screen that animates is current, every frame renders it, as if its
// update handlers called requestRedraw() each frame. on: -1 animates, 0 stops.
void setContinuousRedraw(int32_t screen, int32_t on);
int32_t continuousRedraw(int32_t screen);  // -1 when the screen animates

// Figures. A frame's time is one turn of the loop, its sleep included; only frames that put a
// new picture on show count. A late frame took more than one and a half refresh periods after
// a frame that was shown too: it missed its refresh.
struct FrameStatistics {
    int64_t framesShown = 0;       // since the loop began
    int64_t lateFrames = 0;        // since the loop began
    double lastFrameSeconds = 0;   // the last frame shown
    int32_t framesInLastSecond = 0;
    double meanSeconds = 0;        // over the frames shown in the last second (0 when none)
    double medianSeconds = 0;
    double percentile99Seconds = 0;
};
FrameStatistics frameStatistics();
// The times of the last `count` frames shown, oldest first, into `seconds`; returns how many.
int32_t recentFrameTimes(double* seconds, int32_t count);

}  // namespace kst
