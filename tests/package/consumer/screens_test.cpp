// The game's screens on the headless library, through the engine's test runner: each test is
// a list of steps, and CTest runs each test in a process of its own (the engine runs once
// per process).
#include <gtest/gtest.h>

#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "screens.h"

namespace {

namespace play = kst::gametest;

bool showing(int32_t screen) { return kst::engineState().currentScreen == screen; }
bool transitionPlaying() { return showing(kst::engineState().transitionScreen); }

const play::Step titleShown = play::runUntil(
    "the title is shown", [] { return showing(mygame::title) && play::windowPixel(320, 240) == mygame::TITLE_COLOUR; },
    60);
const play::Step levelShown = play::runUntil(
    "the level is shown", [] { return showing(mygame::level) && play::windowPixel(8, 8) == mygame::LEVEL_COLOUR; },
    60);

// Halfway through the push both screens are on show: the title leaving on the left, the
// level coming in from the right.
TEST(MyGame, SpacePushesTheLevelInWithBothScreensOnShowMeanwhile) {
    const play::Outcome outcome = play::run(
        mygame::run,
        {titleShown, play::pressKey(kst::SCAN_SPACE),
         play::runUntil("the push shows both screens",
                        [] {
                            return transitionPlaying() && play::windowPixel(5, 240) == mygame::TITLE_COLOUR &&
                                   play::windowPixel(634, 240) == mygame::LEVEL_COLOUR;
                        },
                        30),
         levelShown});
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

TEST(MyGame, HoldingRightWalksThePlayerOntoTheCoin) {
    double stoppedAt = 0;
    const play::Outcome outcome = play::run(
        mygame::run,
        {titleShown, play::pressKey(kst::SCAN_SPACE), levelShown, play::holdKey(kst::SCAN_RIGHT),
         play::waitSeconds(1),
         play::check("the player walked about 120 pixels",
                     [] { return mygame::levelState().playerX > 150 && mygame::levelState().playerX < 170; }),
         play::runUntil("the coin is collected", [] { return mygame::levelState().coinCollected; }, 300),
         play::releaseKey(kst::SCAN_RIGHT), play::waitFrames(2),
         play::act([&] { stoppedAt = mygame::levelState().playerX; }), play::waitFrames(10),
         play::check("the player stands once the key is up",
                     [&] { return mygame::levelState().playerX == stoppedAt; })});
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

TEST(MyGame, ThePadsStickWalksThePlayerOntoTheCoin) {
    const play::Outcome outcome = play::run(
        mygame::run, {titleShown, play::connectGamepad("Player pad"), play::pressKey(kst::SCAN_SPACE), levelShown,
                      play::moveGamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X, 1),
                      play::runUntil("the coin is collected", [] { return mygame::levelState().coinCollected; }, 300)});
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

TEST(MyGame, EscapeQuits) {
    EXPECT_TRUE(play::run(mygame::run, {titleShown, play::pressKey(kst::SCAN_ESCAPE), play::expectQuit(10)}).passed);
}

}  // namespace
