#include <cstdio>
#include <utility>

#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "kst/gametest/run_state.h"
#include "platform/headless/headless.h"

namespace kst::gametest {

namespace {

constexpr const char* ONE_ENGINE_PER_PROCESS =
    "the engine already ran in this process, and it runs once per process: run each test in a process of its "
    "own (CTest does with gtest_discover_tests)";

struct Run {
    std::vector<Step> steps;
    size_t next = 0;
    Options options;
    Outcome outcome;
    int32_t attachedScreens = 0;  // screens whose update list runs the steps
};

Run& activeRun() {
    static Run instance;
    return instance;
}

std::string stepName(const Run& run) {
    return "step " + std::to_string(run.next + 1) + " of " + std::to_string(run.steps.size()) + " (" +
           run.steps[run.next].description + ")";
}

void fail(Run& run, const std::string& failure) {
    run.outcome.failure = failure;
    quit(-1);
}

void stepFrame(float, int32_t, Event&);

// The steps follow whichever screen is current, so every screen runs them, those a game
// registers after the loop began too (attached from a frame, to lists not firing then).
void attachToNewScreens() {
    Run& run = activeRun();
    for (; run.attachedScreens < engineState().screenCount; ++run.attachedScreens)
        add(screenAt(run.attachedScreens).onUpdate, stepFrame);
}

void stepFrame(float, int32_t, Event&) {
    Run& run = activeRun();
    if (run.outcome.passed || !run.outcome.failure.empty()) return;  // the loop ends after this frame
    ++run.outcome.frames;
    attachToNewScreens();
    if (run.next < run.steps.size()) {
        const Step& step = run.steps[run.next];
        const StepState state = step.run();
        if (state == STEP_FAILED) {
            fail(run, stepName(run) + ": " + step.failure);
            return;
        }
        if (state == STEP_DONE) ++run.next;
    }
    if (run.next == run.steps.size()) {
        run.outcome.passed = true;
        if (engineState().running != 0) quit(-1);
    } else if (run.outcome.frames >= run.options.frameLimit) {
        fail(run, stepName(run) + ": still running after " + std::to_string(run.outcome.frames) + " frames");
    }
}

// What ended the loop before the steps did, or kept it from running.
std::string unfinishedRun(const Run& run) {
    if (engineState().loopStarted == 0) return "no frame ran: the game's start-up made no first switch";
    return "the game quit during " + stepName(run);
}

}  // namespace

Outcome run(const std::function<void()>& startGame, std::vector<Step> steps, const Options& options) {
    Run& run = activeRun();
    if (engineState().started != 0) {
        std::fprintf(stderr, "kst::gametest::run: %s\n", ONE_ENGINE_PER_PROCESS);
        return Outcome{false, ONE_ENGINE_PER_PROCESS, 0};
    }
    run.steps = std::move(steps);
    run.options = options;
    // Each frame sleeps 1 ms; the headless clock moves by the scale per millisecond slept.
    headless::setSleepScale(options.secondsPerFrame);
    headless::setClock(options.startClock);
    add(engineState().onLoopStart, attachToNewScreens);
    startGame();
    if (!run.outcome.passed && run.outcome.failure.empty()) run.outcome.failure = unfinishedRun(run);
    return run.outcome;
}

const Options& runOptions() { return activeRun().options; }

Step& currentStep() { return activeRun().steps[activeRun().next]; }

}  // namespace kst::gametest
