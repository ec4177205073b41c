#pragma once
// The frame figures on screen: the frame rate, the median and 99th-percentile frame times of
// the last second, the late frames and a graph of the recent frame times, in a box at the
// window's top-right corner drawn over every frame. The text is in the engine's own small
// font (frame_figures.kbf, built into the library and installed beside it).

#include <cstdint>

namespace kst {

// -1 shows the figures, 0 hides them (the screen then renders over the box).
void showFrameStatistics(int32_t on);
int32_t frameStatisticsShown();  // -1 while shown

}  // namespace kst
