/*
 * Plays scripted or recorded sessions of the demo and tells which page is at rest. Both run and
 * replay hook followWindowRenders to the loop's start, which puts noteWindowRender on the screens;
 * that handler records the current screen when the window is rendered. pageAtRest compares the
 * record with the current screen, and waitForPage polls it.
 */
#include "demo/script/demo_script.h"

#include <string>
#include <utility>

#include "demo/demo.h"
#include "kst/engine/engine.h"

namespace demo::script {

namespace {

constexpr int32_t PAGE_FRAME_BUDGET = 1000;

int32_t windowRenderer = -1;  // the screen that last rendered the window

void noteWindowRender(kst::Image& target) {
    // A target with a buffer leaves the record alone, so a screen rendered into an image does not
    // count as shown.
    if (!target.buffer) windowRenderer = kst::engineState().currentScreen;
}

// Every screen exists once the loop starts.
void followWindowRenders() {
    for (int32_t index = 0; index < kst::engineState().screenCount; ++index)
        kst::add(kst::screenAt(index).onRender, noteWindowRender);
}

}  // namespace

Options demoOptions() {
    Options options;
    options.secondsPerFrame = 0.02;
    return options;
}

Outcome run(std::vector<Step> steps, double seedClock, Options options) {
    // Replaces any startClock the caller set in options.
    options.startClock = seedClock;
    kst::add(kst::engineState().onLoopStart, followWindowRenders);
    return kst::gametest::run(runDemo, std::move(steps), options);
}

Outcome replay(const std::string& recordingFile, std::vector<kst::gametest::FrameStep> checks, Options options) {
    kst::add(kst::engineState().onLoopStart, followWindowRenders);
    return kst::gametest::replay(runDemo, recordingFile, std::move(checks), options);
}

int32_t pageAtRest() {
    const int32_t current = kst::engineState().currentScreen;
    const int32_t page = pageOfScreen(current);
    return page >= 0 && current == windowRenderer ? page : -1;
}

bool transitionPlaying() { return kst::engineState().transitionPlaying != 0; }

Step waitForPage(int32_t page) {
    return runUntil("page " + std::to_string(page + 1) + " is at rest", [page] { return pageAtRest() == page; },
                    PAGE_FRAME_BUDGET);
}

}  // namespace demo::script
