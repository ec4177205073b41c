#pragma once
// When the next frame is due. Deadlines stay on a grid of whole refresh periods, so frame times
// stay even however long each frame's work took; a frame that ran past its deadline waits for
// the next point of the grid, as a display's refresh would make it, and a loop that rested
// (nothing shown for a while) starts a new grid from the frame that ends the rest.

namespace kst {

struct FramePacer {
    double deadline = 0;  // clock seconds at which the last frame's sleep ended; 0: none yet
};

// The deadline of the frame that ends at `now`, paced at `period` seconds; never before now.
double nextFrameDeadline(FramePacer& pacer, double now, double period);

}  // namespace kst
