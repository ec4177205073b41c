// replay: a recorded session played back on the headless backend, frame for frame.

#include <algorithm>
#include <utility>

#include "kst/engine/engine.h"
#include "kst/engine/recording.h"
#include "kst/gametest/gametest.h"
#include "kst/gametest/run_state.h"
#include "platform/headless/headless.h"

namespace kst::gametest {

namespace {

struct Replay {
    Recording recording;
    std::vector<FrameStep> checks;  // in frame order
    size_t nextCheck = 0;
    int32_t frame = 0;  // the frame running now
    int32_t buttons = 0;
};

Replay& activeReplay() {
    static Replay instance;
    return instance;
}

// What a real window would show getPointer along with the event.
void followRecordedPointer(Replay& replay, const Event& event) {
    switch (event.kind) {
        case POINTER_MOVE:
        case POINTER_ENTER: headless::placePointer(event.x, event.y); break;
        case BUTTON_DOWN: replay.buttons |= event.button; break;
        case BUTTON_UP: replay.buttons &= ~event.button; break;
        default: return;
    }
    headless::setPointerButtons(replay.buttons);
}

// Sets up what `frame` takes: its recorded event alone (what the game queued itself, such as a
// switch's pointer nudge, was recorded as the loop took it, and is dropped here) and a clock
// that has moved by its recorded elapsed time.
void prepareFrame(int32_t frame) {
    Replay& replay = activeReplay();
    Event dropped{};
    while (pollEvent(dropped) != 0) {
    }
    const RecordedFrame& recorded = replay.recording.frames[static_cast<size_t>(frame)];
    if (recorded.tookEvent) {
        followRecordedPointer(replay, recorded.event);
        headless::queueEvent(recorded.event);
    }
    headless::advanceClock(recorded.elapsed);
}

void prepareFirstFrame() { prepareFrame(0); }

StepState fail(std::string failure) {
    currentStep().failure = std::move(failure);
    return STEP_FAILED;
}

std::string sizeText(int32_t width, int32_t height) { return std::to_string(width) + "x" + std::to_string(height); }

// The checks of this frame; a failing one fails the replay, naming the frame and the check.
StepState runChecks(Replay& replay) {
    while (replay.nextCheck < replay.checks.size() && replay.checks[replay.nextCheck].frame == replay.frame) {
        Step& check = replay.checks[replay.nextCheck++].step;
        currentStep().failure.clear();
        if (check.run() == STEP_FAILED) {
            const std::string why = currentStep().failure.empty() ? check.failure : currentStep().failure;
            return fail("frame " + std::to_string(replay.frame) + ", " + check.description + ": " + why);
        }
    }
    return STEP_DONE;
}

StepState playFrame() {
    Replay& replay = activeReplay();
    const Recording& recording = replay.recording;
    const ImageBuffer* window = windowFramebuffer();
    if (replay.frame == 0 && (window->width != recording.windowWidth || window->height != recording.windowHeight))
        return fail("recorded in a " + sizeText(recording.windowWidth, recording.windowHeight) +
                    " window, replayed in a " + sizeText(window->width, window->height) + " one");
    if (runChecks(replay) == STEP_FAILED) return STEP_FAILED;
    const int32_t frames = static_cast<int32_t>(recording.frames.size());
    if (replay.frame + 1 < frames) {
        prepareFrame(++replay.frame);
        return STEP_AGAIN;
    }
    if (recording.endedWithQuit && engineState().running != 0)
        return fail("the recorded game quit on its last frame, " + std::to_string(replay.frame) +
                    "; the replayed one did not");
    return STEP_DONE;
}

std::string refusal(const std::vector<FrameStep>& checks, int32_t frames) {
    for (const FrameStep& check : checks)
        if (check.frame < 0 || check.frame >= frames)
            return "the check \"" + check.step.description + "\" is set for frame " + std::to_string(check.frame) +
                   ", outside the recording's frames 0 to " + std::to_string(frames - 1);
    return "";
}

}  // namespace

Outcome replay(const std::function<void()>& startGame, const std::string& recordingFile, std::vector<FrameStep> checks,
               Options options) {
    Replay& replay = activeReplay();
    std::string reason;
    if (!readRecording(recordingFile.c_str(), replay.recording, reason)) return Outcome{false, "replay: " + reason, 0};
    const int32_t frames = static_cast<int32_t>(replay.recording.frames.size());
    if (frames == 0) return Outcome{false, "replay: " + recordingFile + ": the recording holds no frame", 0};
    if (const std::string refused = refusal(checks, frames); !refused.empty())
        return Outcome{false, "replay: " + refused, 0};
    std::stable_sort(checks.begin(), checks.end(),
                     [](const FrameStep& a, const FrameStep& b) { return a.frame < b.frame; });
    replay.checks = std::move(checks);
    // The clock moves only as recorded, from the reading the game's generator was seeded from.
    options.startClock = replay.recording.seed;
    options.secondsPerFrame = 0;
    options.frameLimit = std::max(options.frameLimit, frames + 1);
    add(engineState().onLoopStart, prepareFirstFrame);
    return run(startGame, {{"replay " + recordingFile, "", playFrame}}, options);
}

}  // namespace kst::gametest
