#pragma once
// The frame loop's end of a frame: the pacing sleep and the figures of frameStatistics.

namespace kst {

// Sleeps as the pace asks after the frame just unlocked, then counts the frame.
void paceFrame();

}  // namespace kst
