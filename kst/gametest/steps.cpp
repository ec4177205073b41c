/*
 * Builds the steps of a game test. Each builder returns a Step with a description, a failure text
 * and a closure, and nothing touches the game until the runner calls that closure, once a frame
 * for as long as it returns STEP_AGAIN. Input reaches the game through the headless platform's
 * event queue and pointer state, while the waiting steps keep their progress inside the closure.
 * The pixel readers at the end return plain values, not steps.
 */
#include <utility>

#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"

namespace kst::gametest {

namespace {

Step once(std::string description, std::function<void()> action) {
    // The failure text can stay empty, since this closure never returns STEP_FAILED.
    return {std::move(description), "", [action = std::move(action)] {
                action();
                return STEP_DONE;
            }};
}

void queue(int32_t kind, int32_t field) {
    Event event{};
    event.kind = kind;
    event.scanCode = field;  // the button shares its place
    headless::queueEvent(event);
}

std::string keyName(int32_t scanCode) { return "key " + std::to_string(scanCode); }
std::string buttonName(int32_t button) { return "button " + std::to_string(button); }

// Also kept where getPointer reads the buttons, as a real window would have them.
void setButton(int32_t button, bool down) {
    int32_t x = 0, y = 0, wheel = 0, buttons = 0, clip = 0;
    // Starting from the current mask keeps other held buttons: with 1 held, pressing 2 gives 3,
    // and releasing 1 then leaves 2.
    getPointer(x, y, wheel, buttons, clip);
    headless::setPointerButtons(down ? buttons | button : buttons & ~button);
}

}  // namespace

Step pressKey(int32_t scanCode) {
    return once("press " + keyName(scanCode), [scanCode] {
        queue(KEY_DOWN, scanCode);
        queue(KEY_UP, scanCode);
    });
}

Step holdKey(int32_t scanCode) {
    return once("hold " + keyName(scanCode), [scanCode] { queue(KEY_DOWN, scanCode); });
}

Step releaseKey(int32_t scanCode) {
    return once("release " + keyName(scanCode), [scanCode] { queue(KEY_UP, scanCode); });
}

Step movePointer(int32_t x, int32_t y) {
    return once("move the pointer to " + std::to_string(x) + "," + std::to_string(y),
                [x, y] { setPointer(x, y, -1, -1); });
}

Step pressButton(int32_t button) {
    return once("press " + buttonName(button), [button] {
        // The polled state changes before the event is queued, so whoever handles the event
        // already finds the button down.
        setButton(button, true);
        queue(BUTTON_DOWN, button);
    });
}

Step releaseButton(int32_t button) {
    return once("release " + buttonName(button), [button] {
        setButton(button, false);
        queue(BUTTON_UP, button);
    });
}

Step click(int32_t button) {
    return once("click " + buttonName(button), [button] {
        queue(BUTTON_DOWN, button);
        queue(BUTTON_UP, button);
    });
}

Step closeWindow() {
    return once("close the window", [] { queue(CLOSE_REQUEST, 0); });
}

Step waitFrames(int32_t frames) {
    return {"wait " + std::to_string(frames) + " frames", "", [frames, count = 0]() mutable {
                // The first call counts too: 3 returns STEP_AGAIN twice and finishes on the third
                // call, and 0 still takes one frame.
                return ++count >= frames ? STEP_DONE : STEP_AGAIN;
            }};
}

Step waitSeconds(double seconds) {
    return {"wait " + std::to_string(seconds) + " seconds", "", [seconds, since = -1.0]() mutable {
                // Timing starts at the first call, not when the step is built; -1 means not
                // started, which relies on clock readings of 0 or more.
                if (since < 0) since = clockSeconds();
                return clockSeconds() - since >= seconds ? STEP_DONE : STEP_AGAIN;
            }};
}

Step advanceClock(double seconds) {
    return once("advance the clock by " + std::to_string(seconds) + " seconds",
                [seconds] { headless::advanceClock(seconds); });
}

Step runUntil(std::string description, std::function<bool()> condition, int32_t frameBudget) {
    return {"run until " + description, "not true within " + std::to_string(frameBudget) + " frames",
            [condition = std::move(condition), frameBudget, frames = 0]() mutable {
                // Tested before the count, so with a budget of 5 a condition that turns true on
                // the fifth try still passes.
                if (condition()) return STEP_DONE;
                return ++frames >= frameBudget ? STEP_FAILED : STEP_AGAIN;
            }};
}

// Evaluates the condition once, with no retry on later frames; runUntil is the form that waits.
Step check(std::string description, std::function<bool()> condition) {
    return {"check " + description, "false",
            [condition = std::move(condition)] { return condition() ? STEP_DONE : STEP_FAILED; }};
}

Step expectQuit(int32_t frameBudget) {
    return runUntil("the game quits", [] { return engineState().running == 0; }, frameBudget);
}

Step act(std::function<void()> action) { return once("act", std::move(action)); }

std::vector<uint32_t> windowPixels() {
    const ImageBuffer* frame = windowFramebuffer();
    std::vector<uint32_t> pixels;
    if (!frame) return pixels;
    pixels.reserve(static_cast<size_t>(frame->width) * frame->height);
    for (int32_t y = 0; y < frame->height; ++y) {
        // Rows are fetched one by one and packed without gaps, so pixel (x, y) ends up at index y
        // * width + x.
        const auto* row = reinterpret_cast<const uint32_t*>(frame->row(y));
        pixels.insert(pixels.end(), row, row + frame->width);
    }
    return pixels;
}

uint32_t windowPixel(int32_t x, int32_t y) {
    const ImageBuffer* frame = windowFramebuffer();
    // 0 also stands for a missing framebuffer or a point outside it, so it cannot be told from a
    // pixel whose value is 0.
    if (!frame || x < 0 || y < 0 || x >= frame->width || y >= frame->height) return 0;
    return reinterpret_cast<const uint32_t*>(frame->row(y))[x];
}

}  // namespace kst::gametest
