#pragma once
// Tests for games on the headless library (Kestrune::headless): a test lists steps and runs
// them against the game's start-up, frame by frame, on a clock the runner moves.
//
//   const kst::gametest::Outcome outcome = kst::gametest::run(startMyGame, {
//       kst::gametest::holdKey(kst::SCAN_RIGHT),
//       kst::gametest::waitSeconds(0.5),
//       kst::gametest::releaseKey(kst::SCAN_RIGHT),
//       kst::gametest::check("the player moved right", [] { return player.x > 100; }),
//   });
//   EXPECT_TRUE(outcome.passed) << outcome.failure;
//
// The current step runs once a frame from the engine's onFrame, whichever screen is current
// (one a step registers and switches to included), after the current screen's update handlers
// and the per-frame work of the engine's modules (tweens), so the window holds that frame's
// picture; it runs until it is done, and the next step starts on the next frame. Steps may add
// and remove handlers of any list. Events a step queues reach the game one per frame from the
// next frame on. When the last step is done the game is quit by force. A step that fails, a
// game that quits before the last step is done, or a run still going at the frame limit ends
// the run with a failure naming the step, so a condition that never comes true ends the test
// instead of hanging it.
//
// The engine runs once per process: run one test per process (CTest with
// gtest_discover_tests does). A second run in the same process fails at once and says so on
// standard error.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/event.h"

namespace kst::gametest {

enum StepState : int32_t {
    STEP_DONE = 0,    // the next step starts on the next frame
    STEP_AGAIN = 1,   // run this step again on the next frame
    STEP_FAILED = 2,  // the run stops and fails
};

struct Step {
    std::string description;  // what the step does, as a failure names it
    std::string failure;      // what went wrong when it answers STEP_FAILED
    std::function<StepState()> run;
};

struct Options {
    // The headless clock moves this much per frame; 0 holds it still (steps may move it).
    double secondsPerFrame = 1.0 / 60;
    // The clock at start-up; startEngine seeds the random generator from it.
    double startClock = 0;
    // A run still going after this many frames fails, naming the step it was on.
    int32_t frameLimit = 20000;
    // Where expectFrame finds its reference pictures: <goldenFolder>/<name>.png.
    std::string goldenFolder = "goldens";
    // Where a failed expectFrame writes <name>.actual.png and <name>.diff.png ("": the working folder).
    std::string outputFolder;
};

struct Outcome {
    bool passed = false;    // every step was done
    // "" when passed; else what went wrong: "step 2 of 3 (…): <the step's failure>", "…: still
    // running after N frames", "the game quit during step 2 of 3 (…)", "no frame ran: …" or
    // "no window: …".
    std::string failure;
    int32_t frames = 0;     // frames that ran
};

// The runner ----------------------------------------------------------------------------------
// Sets the clock and the sleep scale, calls `startGame` (which does what the game's main
// does: attaches its handlers and calls startEngine, returning once the loop has ended) and
// runs the steps. The rest of the headless backend is as the test left it. A run after one
// whose engine never started (no window, no startEngine) starts afresh.
Outcome run(const std::function<void()>& startGame, std::vector<Step> steps, const Options& options = {});

// Input steps (each queues its events in one frame) --------------------------------------------
Step pressKey(int32_t scanCode);    // key down and key up
Step holdKey(int32_t scanCode);     // key down
Step releaseKey(int32_t scanCode);  // key up
Step movePointer(int32_t x, int32_t y);  // a pointer move to window pixel (x, y)
Step pressButton(int32_t button = BUTTON_LEFT);    // button down
Step releaseButton(int32_t button = BUTTON_LEFT);  // button up
Step click(int32_t button = BUTTON_LEFT);          // button down and up
Step closeWindow();  // the window's close request
// Typed text (kst/gametest/typing.cpp): the TEXT_INPUT events a player's typing gives, split
// as the platform splits them. Fails when the game has not started text input, as a real
// window would then pass nothing on.
Step typeText(std::string text);
// The input method's unfinished text, as textComposition reports it; same failure.
Step composeText(std::string text);

// Gamepads, plugged into the headless backend; each queues its events in one frame. A step
// for a pad number that is not plugged in fails, naming it.
Step connectGamepad(std::string name = "Test pad");  // the next free number, or its old one
Step disconnectGamepad(int32_t pad);
Step pressGamepadButton(int32_t pad, int32_t button);    // GAMEPAD_BUTTON_…, down and up
Step holdGamepadButton(int32_t pad, int32_t button);     // down
Step releaseGamepadButton(int32_t pad, int32_t button);  // up
// Moves a stick's axis (or a trigger) to `value` as the pad reports it, before the dead zone.
Step moveGamepadAxis(int32_t pad, int32_t axis, float value);

// Time steps -----------------------------------------------------------------------------------
Step waitFrames(int32_t frames);    // this many frames
Step waitSeconds(double seconds);   // frames until the clock has moved this far
Step advanceClock(double seconds);  // the clock jumps; the next frame's elapsed time holds the jump

// Condition steps (`description` says what should hold, such as "the level is shown") ----------
// Frames until `condition` holds; fails with "not true within N frames" after frameBudget.
Step runUntil(std::string description, std::function<bool()> condition, int32_t frameBudget);
Step check(std::string description, std::function<bool()> condition);  // fails with "false" unless it holds now
Step expectQuit(int32_t frameBudget);     // until the game has quit; fails after frameBudget frames
Step act(std::function<void()> action);  // runs `action` once (it may switch, quit, change lists)

// Golden frames -------------------------------------------------------------------------------
// Holds the window (its red, green and blue) to <goldenFolder>/<name>.png:
// a pixel differs when a channel is off by more than `tolerance`; more than
// `maxDifferingPixels` differing pixels fail, naming the count and the largest difference and
// writing <name>.actual.png and <name>.diff.png (the differences in red over a dimmed copy)
// into the output folder. With KESTRUNE_UPDATE_GOLDENS=1 in the environment the step writes
// the golden instead, passes and says so on standard output. A missing golden fails with the
// command that makes it; a name that is absolute or holds ".." is refused.
Step expectFrame(std::string name, int32_t tolerance = 0, int32_t maxDifferingPixels = 0);

// Recorded play -------------------------------------------------------------------------------
// A game run with KESTRUNE_RECORD=<file> (SDL window or web page) records every
// event its loop takes, with its frame, each frame's elapsed time and the random seed
// (the README's "Testing a game" gives the format). replay plays the file back on the headless
// backend frame for frame: the same events on the same frames, the same elapsed times and
// seed. Each check runs on its frame, after the frame's update (the window holds its
// picture), so expectFrame steps hold frames of the session. The replay fails when a check
// fails, when the game quits before the recording's end, or when the recorded game quit on its
// last frame and the replayed one does not. A recording that cannot be read whole (missing,
// corrupt, cut short) is refused with the reason before the game starts.
struct FrameStep {
    int32_t frame;  // 0 is the first frame of the loop
    Step step;      // run once on that frame; it must answer STEP_DONE or STEP_FAILED
};
Outcome replay(const std::function<void()>& startGame, const std::string& recordingFile,
               std::vector<FrameStep> checks = {}, Options options = {});

// The window -----------------------------------------------------------------------------------
// The window's framebuffer as 0xAARRGGBB words, row by row; empty without a window.
std::vector<uint32_t> windowPixels();
// One window pixel; 0 outside the window or without one.
uint32_t windowPixel(int32_t x, int32_t y);

}  // namespace kst::gametest
