// Held keys across a transition: a key released while the transition plays, which no screen
// receives, is not held once the target is current.

#include <gtest/gtest.h>

#include "kst/animation/easing/easing.h"
#include "kst/transition/kinds/transition.h"
#include "kst/transition/switching/switching.h"
#include "platform/headless/headless.h"

namespace kst {
namespace {

int32_t titleScreen = -1, levelScreen = -1;
int32_t heldAtTheSwitch = 0;
int32_t heldAfterTheRelease = 0;
int32_t releasesTakenDuringTheTransition = 0;
int32_t releasesSeenByTheScreens = 0;
int32_t heldOnTheLevel = -2;

Event key(int32_t kind) {
    Event event{};
    event.kind = kind;
    event.scanCode = SCAN_RIGHT;
    return event;
}

// Once the key is held, switches with a transition and releases the key behind the switch.
void updateTitle(float, int32_t kind, Event&) {
    if (kind == KEY_UP) ++releasesSeenByTheScreens;
    if (kind != KEY_DOWN) return;
    heldAtTheSwitch = isKeyDown(SCAN_RIGHT);
    switchScreen(levelScreen, TRANSITION_SLIDE_IN, DIRECTION_LEFT, EASE_LINEAR, 0.5f);
    headless::queueEvent(key(KEY_UP));
}

void watchTheTransition(float, int32_t kind, Event&) {
    if (kind != KEY_UP) return;
    ++releasesTakenDuringTheTransition;
    heldAfterTheRelease = isKeyDown(SCAN_RIGHT);
}

void updateLevel(float, int32_t kind, Event&) {
    if (kind == KEY_UP) ++releasesSeenByTheScreens;
    heldOnTheLevel = isKeyDown(SCAN_RIGHT);
    quit(-1);
}

void start() {
    titleScreen = addScreen();
    levelScreen = addScreen();
    add(screenAt(titleScreen).onUpdate, updateTitle);
    add(screenAt(levelScreen).onUpdate, updateLevel);
    add(screenAt(engineState().transitionScreen).onUpdate, watchTheTransition);
    headless::queueEvent(key(KEY_DOWN));
    switchScreen(titleScreen, TRANSITION_NONE, 0, 0, 0);
}

TEST(HeldKeys, AKeyReleasedDuringATransitionIsNotHeldAfterIt) {
    headless::reset();
    headless::setSleepScale(0.05);  // 50 ms a frame: the transition plays for 10 frames
    add(engineState().onStart, start);
    ASSERT_EQ(startEngine(32, 24, 0, 0), -1);
    EXPECT_EQ(heldAtTheSwitch, -1);
    EXPECT_EQ(releasesTakenDuringTheTransition, 1);
    EXPECT_EQ(heldAfterTheRelease, 0);
    EXPECT_EQ(releasesSeenByTheScreens, 0) << "input made during a transition reaches no screen";
    EXPECT_EQ(heldOnTheLevel, 0);
}

}  // namespace
}  // namespace kst
