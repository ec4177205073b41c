#include "demo/script/demo_script.h"

#include <utility>

#include "demo/demo.h"
#include "kst/engine/engine.h"
#include "platform/headless/headless.h"

namespace demo::script {

namespace {

struct Run {
    std::vector<Step> steps;
    size_t next = 0;
    Options options;
    Outcome outcome;
    int32_t restingPage = -1;  // the page current at the previous frame's update
    int32_t restingFrames = 0;
};

Run& activeRun() {
    static Run instance;
    return instance;
}

void trackRestingPage() {
    Run& run = activeRun();
    const int32_t page = pageOfScreen(kst::engineState().currentScreen);
    run.restingFrames = page == run.restingPage ? run.restingFrames + 1 : 0;
    run.restingPage = page;
}

void stepScript(float, int32_t, kst::Event&) {
    Run& run = activeRun();
    ++run.outcome.frames;
    if (run.next < run.steps.size() && run.steps[run.next]()) ++run.next;
    trackRestingPage();
    if (run.next == run.steps.size()) {
        run.outcome.finished = true;
        kst::quit(-1);
    } else if (run.outcome.frames >= run.options.frameLimit) {
        run.outcome.failedStep = static_cast<int32_t>(run.next);
        kst::quit(-1);
    }
}

// Every screen exists once the loop starts; the script follows whichever is current.
void attachToEveryScreen() {
    for (int32_t index = 0; index < kst::engineState().screenCount; ++index)
        kst::add(kst::screenAt(index).onUpdate, stepScript);
}

kst::Event eventOf(int32_t kind, int32_t field) {
    kst::Event event{};
    event.kind = kind;
    event.scanCode = field;
    return event;
}

}  // namespace

Outcome run(std::vector<Step> steps, double seedClock, const Options& options) {
    Run& run = activeRun();
    run.steps = std::move(steps);
    run.options = options;
    // Each frame sleeps 1 ms; the headless clock moves by the scale per millisecond slept.
    kst::headless::setSleepScale(options.secondsPerFrame);
    kst::headless::setClock(seedClock);
    kst::add(kst::engineState().onLoopStart, attachToEveryScreen);
    runDemo();
    return run.outcome;
}

int32_t pageAtRest() {
    const Run& run = activeRun();
    const int32_t page = pageOfScreen(kst::engineState().currentScreen);
    // Current at the previous update too: this frame's render was the page's.
    return page >= 0 && page == run.restingPage ? page : -1;
}

bool transitionPlaying() { return kst::engineState().currentScreen == 0; }

Step waitForPage(int32_t page) {
    return [page] { return pageAtRest() == page; };
}

Step waitFrames(int32_t frames) {
    return [frames, count = 0]() mutable { return ++count >= frames; };
}

Step pressKey(int32_t scanCode) {
    return [scanCode] {
        kst::headless::queueEvent(eventOf(kst::KEY_DOWN, scanCode));
        kst::headless::queueEvent(eventOf(kst::KEY_UP, scanCode));
        return true;
    };
}

Step movePointer(int32_t x, int32_t y) {
    return [x, y] {
        kst::setPointer(x, y, -1, -1);
        return true;
    };
}

Step pressButton() {
    return [] {
        kst::headless::queueEvent(eventOf(kst::BUTTON_DOWN, kst::BUTTON_LEFT));
        return true;
    };
}

Step releaseButton() {
    return [] {
        kst::headless::queueEvent(eventOf(kst::BUTTON_UP, kst::BUTTON_LEFT));
        return true;
    };
}

Step closeWindow() {
    return [] {
        kst::headless::queueEvent(eventOf(kst::CLOSE_REQUEST, 0));
        return true;
    };
}

Step act(std::function<void()> action) {
    return [action = std::move(action)] {
        action();
        return true;
    };
}

std::vector<uint32_t> windowPixels() {
    const kst::ImageBuffer* frame = kst::windowFramebuffer();
    std::vector<uint32_t> pixels;
    if (!frame) return pixels;
    pixels.reserve(static_cast<size_t>(frame->width) * frame->height);
    for (int32_t y = 0; y < frame->height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(frame->row(y));
        pixels.insert(pixels.end(), row, row + frame->width);
    }
    return pixels;
}

}  // namespace demo::script
