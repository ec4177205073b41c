#pragma once
// The running test's state, for the runner's steps that need more than their own captures.

#include "kst/gametest/gametest.h"

namespace kst::gametest {

// The options the running test was started with.
const Options& runOptions();
// The step running this frame; a step may set its failure text before it answers STEP_FAILED.
Step& currentStep();

}  // namespace kst::gametest
