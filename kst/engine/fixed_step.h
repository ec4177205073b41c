#pragma once
// A simulation at a fixed rate, whatever the frame rate: each frame the game adds the frame's
// elapsed time, runs the steps it is told, and draws between its last two states at the
// interpolation factor. Time is counted in whole nanoseconds, so the same frame times give the
// same steps on every machine, and steps of the same game from the same inputs give the same
// states however the time was split into frames.

#include <cstdint>

namespace kst {

struct FixedStep {
    int64_t stepNanoseconds = 0;     // one step
    int32_t maxStepsPerFrame = 1;    // a slow frame runs at most this many and drops the rest
    int64_t pendingNanoseconds = 0;  // time added and not yet stepped, below one step after a frame
    int64_t steps = 0;               // steps handed out since the start
    int64_t droppedNanoseconds = 0;  // time dropped by slow frames since the start
};

// A fixed step of `stepsPerSecond` (above 0; 60 otherwise) running at most `maxStepsPerFrame`
// steps a frame (at least 1).
FixedStep makeFixedStep(double stepsPerSecond, int32_t maxStepsPerFrame);
// Adds a frame's elapsed seconds (a negative time adds nothing) and returns how many steps to
// run now, 0 … maxStepsPerFrame; time beyond that many steps is dropped.
int32_t advanceFixedStep(FixedStep& step, double elapsedSeconds);
// Where the frame falls between the state before the last step (0) and after it (1): draw
// previous + (current - previous) × factor. In [0, 1).
double fixedStepInterpolation(const FixedStep& step);
// One step in seconds: the time each step moves the simulation on.
double fixedStepSeconds(const FixedStep& step);

}  // namespace kst
