#pragma once
// Runs the demo's pages on the headless backend from a folder of assets. CTest runs every
// case in a process of its own, because the frame loop runs once per program.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "demo/script/demo_script.h"
#include "kst/engine/engine.h"
#include "platform/headless/headless.h"

namespace demo_test {

namespace script = demo::script;

// Set by the fixture's onQuit handler.
inline bool quitSeen = false;

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        kst::headless::reset();
        std::filesystem::current_path(KST_DEMO_DIR);
        kst::add(kst::engineState().onQuit, [] { quitSeen = true; });
    }

    // Runs the steps and expects them all to be done.
    void runAll(std::vector<script::Step> steps, double seedClock = 0,
                const script::Options& options = script::demoOptions()) {
        const script::Outcome outcome = script::run(std::move(steps), seedClock, options);
        EXPECT_TRUE(outcome.passed) << outcome.failure;
    }
};

inline demo::DemoScreen& page(int32_t number) { return demo::demoState().screens[number]; }

inline bool holdsPictures(const demo::DemoScreen& screen) {
    return screen.background.buffer && screen.nextButton.image.buffer && screen.previousButton.image.buffer;
}
inline bool holdsNoPicture(const demo::DemoScreen& screen) {
    return !screen.background.buffer && !screen.nextButton.image.buffer && !screen.previousButton.image.buffer;
}

// Where the pointer goes so that the cursor picture's corner, which the hit test uses, lies
// at (x, y) of the window.
inline script::Step pointCursorAt(int32_t x, int32_t y) {
    return script::movePointer(x - demo::CURSOR_OFFSET, y - demo::CURSOR_OFFSET);
}

inline script::Step pointCursorAtCentreOf(const demo::ArrowButton& button) {
    return script::act([&button] {
        kst::setPointer(button.x + button.width / 2 - demo::CURSOR_OFFSET,
                        button.y + button.height / 2 - demo::CURSOR_OFFSET, -1, -1);
    });
}

// Until the button is lit (or dark); fails after 100 frames.
inline script::Step waitForHover(const demo::ArrowButton& button, bool lit) {
    return script::runUntil(lit ? "the arrow is lit" : "the arrow is dark",
                            [&button, lit] { return (button.hovered != 0) == lit; }, 100);
}

}  // namespace demo_test
