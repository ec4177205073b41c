// A tiny game played through the runner the way a newcomer writes one: a one-shot greeting
// that removes itself, a title whose update makes a level on demand (after the loop started)
// and switches to it through a fade, a tween on that level, and a quit from the level's own
// handler.

#include <gtest/gtest.h>

#include "kst/animation/tween/tween.h"
#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "kst/transition/kinds/transition.h"
#include "kst/transition/switching/switching.h"
#include "platform/headless/headless.h"

namespace kst::gametest {
namespace {

int32_t title = -1, level = -1;
int32_t greetings = 0;
Tween coinFall;

void greetOnce(float, int32_t, Event&) {
    ++greetings;
    remove(screenAt(title).onUpdate, greetOnce);  // one-shot: gone from the list calling it
}

void updateLevel(float, int32_t kind, Event& event) {
    if (kind == KEY_DOWN && event.scanCode == SCAN_ESCAPE) quit(0);
}

void enterLevel() {
    initSingleTween(coinFall, EASE_LINEAR);
    setTweenTo(coinFall, 100);
    startTween(coinFall, 0.5);
}

// The level does not exist until the player asks for it.
void makeLevel() {
    level = addScreen();
    add(screenAt(level).onEnter, enterLevel);
    add(screenAt(level).onUpdate, updateLevel);
}

void updateTitle(float, int32_t kind, Event& event) {
    if (kind != KEY_DOWN || event.scanCode != SCAN_SPACE) return;
    if (level < 0) makeLevel();
    switchScreen(level, TRANSITION_FADE, 0, EASE_LINEAR, 0.25f);
}

void startTitle() {
    title = addScreen();
    add(screenAt(title).onUpdate, greetOnce);
    add(screenAt(title).onUpdate, updateTitle);
    requestRedraw();
    switchScreenNow(title);
}

void startGame() {
    add(engineState().onStart, startTitle);
    startEngine(64, 48, 0, 0);
}

TEST(TinyGame, OneShotLateLevelWithATweenAndAQuitFromItsHandler) {
    headless::reset();
    Options options;
    options.secondsPerFrame = 0.01;
    options.frameLimit = 500;
    const Outcome outcome = run(
        startGame,
        {waitFrames(3), check("the greeting ran once", [] { return greetings == 1; }), pressKey(SCAN_SPACE),
         runUntil("the level is current", [] { return level >= 0 && engineState().currentScreen == level; }, 60),
         runUntil("the coin has fallen", [] { return isTweenFinished(coinFall) != 0; }, 100),
         check("the coin reached the floor", [] { return getTweenValue(coinFall) == 100; }),
         pressKey(SCAN_ESCAPE), expectQuit(10)},
        options);
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    EXPECT_EQ(greetings, 1);
    EXPECT_EQ(screenAt(title).onUpdate.count, 1);
}

}  // namespace
}  // namespace kst::gametest
