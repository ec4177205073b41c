#pragma once
// Runs the demo's pages on the headless backend under a script, for the tests and the frame
// tool. A script is a list of steps; the current step runs once a frame, after the frame's
// update (so the window holds that frame's picture), until it reports that it is done, and
// the next step runs from the next frame. Events a step queues reach the screen one per frame
// from the next frame on. After the last step the demo is quit by force.
//
// The loop runs once per program, so one process runs one script.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/event.h"

namespace demo::script {

// True when done; false to be run again in the next frame.
using Step = std::function<bool()>;

struct Options {
    // The headless clock moves this much per frame (while the frame sleeps); 0 holds it still
    // for a script that moves it itself.
    double secondsPerFrame = 0.02;
    // A script still running after this many frames is stopped and the run reports failure.
    int32_t frameLimit = 20000;
};

struct Outcome {
    bool finished = false;  // every step ran; false when the frame limit stopped the script
    int32_t frames = 0;
    int32_t failedStep = -1;  // the step that was running at the limit
};

// startEngine's clock reading seeds the random generator, so `seedClock` fixes the transitions
// drawn by goToScreen. Runs the demo's program entry and returns when the loop has ended.
Outcome run(std::vector<Step> steps, double seedClock = 0, const Options& options = {});

// The page (0…3) that is current and has been rendered at least once, or -1 (no page yet, or
// a transition playing).
int32_t pageAtRest();
bool transitionPlaying();

// Steps.
Step waitForPage(int32_t page);  // until `page` is at rest
Step waitFrames(int32_t frames);
Step pressKey(int32_t scanCode);  // key down and key up
Step movePointer(int32_t x, int32_t y);
Step pressButton();    // left button down
Step releaseButton();  // left button up
Step closeWindow();    // the window's close request
Step act(std::function<void()> action);  // runs once

// The window's framebuffer as 0xAARRGGBB words, row by row.
std::vector<uint32_t> windowPixels();

}  // namespace demo::script
