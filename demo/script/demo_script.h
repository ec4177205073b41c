#pragma once
// Runs the demo's pages on the headless backend under the engine's test runner
// (kst/gametest), for the tests and the frame tool, and adds what only the demo knows: which
// page is at rest. The runner's steps are used as they are.
//
// The loop runs once per program, so one process runs one script.

#include <cstdint>
#include <string>
#include <vector>

#include "kst/gametest/gametest.h"

namespace demo::script {

using kst::gametest::Options;
using kst::gametest::Outcome;
using kst::gametest::Step;

using kst::gametest::act;
using kst::gametest::check;
using kst::gametest::closeWindow;
using kst::gametest::connectGamepad;
using kst::gametest::pressGamepadButton;
using kst::gametest::expectFrame;
using kst::gametest::expectQuit;
using kst::gametest::movePointer;
using kst::gametest::pressButton;
using kst::gametest::pressKey;
using kst::gametest::releaseButton;
using kst::gametest::runUntil;
using kst::gametest::waitFrames;
using kst::gametest::windowPixels;

// The demo's frames move the clock 0.02 s each, so a 2-second transition plays in 100.
Options demoOptions();

// startEngine's clock reading seeds the random generator, so `seedClock` (the options' start
// clock) fixes the transitions drawn by goToScreen. Runs the demo's program entry and
// returns when the loop has ended.
Outcome run(std::vector<Step> steps, double seedClock = 0, Options options = demoOptions());
// Replays a session of the demo recorded with KESTRUNE_RECORD, with checks at frame numbers.
Outcome replay(const std::string& recordingFile, std::vector<kst::gametest::FrameStep> checks, Options options = {});

// The page (0…3) that is current and rendered this frame's picture, or -1 (no page yet, or a
// transition playing).
int32_t pageAtRest();
bool transitionPlaying();

// Until `page` is at rest; fails after 1000 frames.
Step waitForPage(int32_t page);

}  // namespace demo::script
