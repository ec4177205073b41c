// The game's screens on the headless backend: keys are queued, frames run on a clock the
// test moves, and the framebuffer is read while the loop runs.
#include <gtest/gtest.h>

#include "kst/engine/engine.h"
#include "platform/headless/headless.h"
#include "screens.h"

namespace {

uint32_t shownAfterSpace = 0;

kst::Event key(int32_t scanCode) {
    kst::Event event{};
    event.kind = kst::KEY_DOWN;
    event.scanCode = scanCode;
    return event;
}

// Runs after the game's own handlers each frame: reads the window once the level shows.
void watch(float, int32_t, kst::Event&) {
    if (kst::engineState().currentScreen == mygame::level && !shownAfterSpace) {
        shownAfterSpace = reinterpret_cast<const uint32_t*>(kst::windowFramebuffer()->row(240))[320];
    }
}

void startAndWatch() {
    kst::add(kst::engineState().onLoopStart, [] {
        kst::add(kst::screenAt(mygame::level).onUpdate, watch);
    });
    mygame::start();
}

}  // namespace

TEST(MyGame, SpaceGoesToTheLevelAndEscapeQuits) {
    kst::headless::reset();
    kst::headless::queueEvent(key(57));
    for (int i = 0; i < 3; ++i) kst::headless::queueEvent(kst::Event{});
    kst::headless::queueEvent(key(1));
    kst::add(kst::engineState().onStart, startAndWatch);
    ASSERT_EQ(kst::startEngine(640, 480, 0, 4), -1);
    EXPECT_EQ(shownAfterSpace, 0xFF0000C0u);
}
