// The README's golden-frame and replay example, built against the installed engine: the level
// held to goldens/level.png, and a session recorded with KESTRUNE_RECORD (Space, the right
// arrow held one second, Escape) played back with a frame of it held to its golden.
#include <gtest/gtest.h>

#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "screens.h"

namespace play = kst::gametest;

play::Options withGoldens() {
    play::Options options;
    options.goldenFolder = MYGAME_TESTS "/goldens";  // beside this file
    return options;
}

TEST(MyGame, TheLevelLooksAsItShould) {
    // Screen indices are given out as the game starts, so they are read when the steps run.
    auto showing = [](const int32_t& screen) { return [&screen] { return kst::engineState().currentScreen == screen; }; };
    const play::Outcome outcome = play::run(mygame::run, {
        play::runUntil("the title is shown", showing(mygame::title), 120),
        play::pressKey(kst::SCAN_SPACE),
        play::runUntil("the level is shown", showing(mygame::level), 120),
        play::waitFrames(1),
        play::expectFrame("level"),  // goldens/level.png, exactly
    }, withGoldens());
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

TEST(MyGame, ARecordedSessionPlaysAsItDid) {
    const play::Outcome outcome = play::replay(mygame::run, MYGAME_TESTS "/recordings/session.krec", {
        {200, play::expectFrame("session-200", 2, 10)},  // channels off by 2 at most, 10 pixels may differ more
        {200, play::check("the player walked", [] { return mygame::levelState().playerX > 140; })},
    }, withGoldens());
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}
