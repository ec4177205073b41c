#include "kst/engine/fixed_step.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {

constexpr double NANOSECONDS = 1e9;
// Past this much elapsed time a frame stands for a pause (a debugger, a suspended machine), not
// for steps: more than any maxStepsPerFrame could run, and far inside int64_t.
constexpr double LONGEST_FRAME_SECONDS = 3600;

}  // namespace

FixedStep makeFixedStep(double stepsPerSecond, int32_t maxStepsPerFrame) {
    FixedStep step;
    const double rate = stepsPerSecond > 0 && std::isfinite(stepsPerSecond) ? stepsPerSecond : 60;
    step.stepNanoseconds = std::max<int64_t>(1, std::llround(NANOSECONDS / rate));
    step.maxStepsPerFrame = std::max(1, maxStepsPerFrame);
    return step;
}

int32_t advanceFixedStep(FixedStep& step, double elapsedSeconds) {
    if (elapsedSeconds > 0)  // (NaN is not)
        step.pendingNanoseconds += std::llround(std::min(elapsedSeconds, LONGEST_FRAME_SECONDS) * NANOSECONDS);
    const int64_t due = step.pendingNanoseconds / step.stepNanoseconds;
    const int64_t run = std::min<int64_t>(due, step.maxStepsPerFrame);
    step.pendingNanoseconds -= run * step.stepNanoseconds;
    if (run < due) {  // a slow frame: what is left beyond the part of a step is dropped
        const int64_t kept = step.pendingNanoseconds % step.stepNanoseconds;
        step.droppedNanoseconds += step.pendingNanoseconds - kept;
        step.pendingNanoseconds = kept;
    }
    step.steps += run;
    return static_cast<int32_t>(run);
}

double fixedStepInterpolation(const FixedStep& step) {
    return static_cast<double>(step.pendingNanoseconds) / static_cast<double>(step.stepNanoseconds);
}

double fixedStepSeconds(const FixedStep& step) { return static_cast<double>(step.stepNanoseconds) / NANOSECONDS; }

}  // namespace kst
