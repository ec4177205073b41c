#include <cstdio>
#include <utility>

#include "kst/engine/engine_internal.h"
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
    size_t next = 0;  // the step running, or steps.size() once all are done
    Options options;
    Outcome outcome;
    bool ended = false;  // passed, failed or quit: no step runs again
};

Run& activeRun() {
    static Run instance;
    return instance;
}

std::string stepName(const Run& run, size_t step) {
    return "step " + std::to_string(step + 1) + " of " + std::to_string(run.steps.size()) + " (" +
           run.steps[step].description + ")";
}

void fail(Run& run, const std::string& failure) {
    run.outcome.failure = failure;
    run.ended = true;
    quit(-1);
}

// Runs on the engine's per-frame list, whichever screen is current, those a step registers
// and switches to included. It moves itself to the end of that list each frame, so from the
// next frame on it follows the per-frame work of modules first used meanwhile (a tween's
// update), and a step sees the frame as those left it.
void stepFrame(float) {
    Run& run = activeRun();
    FrameEventList& onFrame = engineState().onFrame;
    remove(onFrame, stepFrame);
    add(onFrame, stepFrame);
    if (run.ended) return;  // the loop ends after this frame
    ++run.outcome.frames;
    if (run.next < run.steps.size()) {
        const size_t current = run.next;
        const StepState state = run.steps[current].run();
        if (state == STEP_FAILED) {
            fail(run, stepName(run, current) + ": " + run.steps[current].failure);
            return;
        }
        // A step that quit the game is the step the game quit during.
        if (engineState().running == 0 && !(state == STEP_DONE && current + 1 == run.steps.size())) {
            run.outcome.failure = "the game quit during " + stepName(run, current);
            run.ended = true;
            return;
        }
        if (state == STEP_DONE) ++run.next;
    }
    if (run.next == run.steps.size()) {
        run.outcome.passed = true;
        run.ended = true;
        if (engineState().running != 0) quit(-1);
    } else if (run.outcome.frames >= run.options.frameLimit) {
        fail(run, stepName(run, run.next) + ": still running after " + std::to_string(run.outcome.frames) +
                      " frames");
    }
}

// What ended the loop before the steps did, or kept it from running.
std::string unfinishedRun(const Run& run) {
    if (engineInternals().windowRefused != 0) return "no window: startEngine could not open the window";
    if (engineState().started == 0) return "no window: the game's start-up never called startEngine";
    if (engineState().loopStarted == 0) return "no frame ran: the game's start-up made no first switch";
    return "the game quit during " + stepName(run, run.next);
}

}  // namespace

Outcome run(const std::function<void()>& startGame, std::vector<Step> steps, const Options& options) {
    Run& run = activeRun();
    if (engineState().started != 0) {
        std::fprintf(stderr, "kst::gametest::run: %s\n", ONE_ENGINE_PER_PROCESS);
        return Outcome{false, ONE_ENGINE_PER_PROCESS, 0};
    }
    run = Run{};  // nothing kept from a run whose engine never started
    run.steps = std::move(steps);
    run.options = options;
    // Each frame sleeps 1 ms; the headless clock moves by the scale per millisecond slept.
    headless::setSleepScale(options.secondsPerFrame);
    headless::setClock(options.startClock);
    remove(engineState().onFrame, stepFrame);  // attached once, however many runs came before
    add(engineState().onFrame, stepFrame);
    startGame();
    if (!run.outcome.passed && run.outcome.failure.empty()) run.outcome.failure = unfinishedRun(run);
    remove(engineState().onFrame, stepFrame);
    return run.outcome;
}

const Options& runOptions() { return activeRun().options; }

Step& currentStep() { return activeRun().steps[activeRun().next]; }

}  // namespace kst::gametest
