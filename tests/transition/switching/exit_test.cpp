// A game that ends the program the plain C++ way, std::exit from a handler: the lists firing
// around the call still hold their locks while the process ends, and it must end at once with
// the status asked for. Each case runs in a process of its own; an alarm far beyond the time
// an ending takes turns a hang into a failure.

#include <gtest/gtest.h>

#include <cstdlib>

#include "kst/transition/kinds/transition.h"
#include "kst/transition/switching/switching.h"
#include "platform/headless/headless.h"
#include "portable.h"

namespace kst {
namespace {

constexpr int HANG_SECONDS = 30;

enum class ExitFrom { START, UPDATE, RENDER_DURING_TRANSITION };

ExitFrom exitFrom = ExitFrom::START;
int exitStatus = 0;
int32_t screenA = -1, screenB = -1;
int32_t frames = 0;

void exitOnThirdFrame(float, int32_t, Event&) {
    if (++frames == 3) std::exit(exitStatus);
}

void switchOnSecondFrame(float, int32_t, Event&) {
    if (++frames == 2) switchScreen(screenB, TRANSITION_FADE, 0, EASE_LINEAR, 1.0f);
}

// The transition switch has made its pictures and A has rendered and left when B renders
// the incoming picture.
void exitWhileRenderingThePicture(Image& target) {
    if (target.buffer) std::exit(exitStatus);
}

void startGame() {
    screenA = addScreen();
    screenB = addScreen();
    switch (exitFrom) {
        case ExitFrom::START: std::exit(exitStatus);
        case ExitFrom::UPDATE: add(screenAt(screenA).onUpdate, exitOnThirdFrame); break;
        case ExitFrom::RENDER_DURING_TRANSITION:
            add(screenAt(screenA).onUpdate, switchOnSecondFrame);
            add(screenAt(screenB).onRender, exitWhileRenderingThePicture);
            break;
    }
    switchScreen(screenA, TRANSITION_FADE, 0, EASE_LINEAR, 0.05f);
}

void runGameThatExits(ExitFrom from, int status) {
    kst_test::endIfStillRunningAfter(HANG_SECONDS);
    exitFrom = from;
    exitStatus = status;
    headless::reset();
    add(engineState().onStart, startGame);
    startEngine(64, 48, 0, 4);
}

TEST(ExitFromAHandlerDeathTest, EndsAtOnceWithTheStatusAskedFor) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        ExitFrom from;
        int status;
    };
    const Case cases[] = {
        {"onStart before any switch", ExitFrom::START, 3},
        {"onUpdate", ExitFrom::UPDATE, 7},
        {"onRender of a transition picture", ExitFrom::RENDER_DURING_TRANSITION, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(runGameThatExits(c.from, c.status), ::testing::ExitedWithCode(c.status), "") << c.name;
    }
}

}  // namespace
}  // namespace kst
