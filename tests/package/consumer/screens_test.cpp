// The game's screens on the headless backend: keys are queued, frames run on a clock the
// test moves, and the framebuffer is read while the loop runs.
#include <gtest/gtest.h>

#include "kst/engine/engine.h"
#include "platform/headless/headless.h"
#include "screens.h"

namespace {

uint32_t shownAfterSpace = 0;
int32_t titleFrames = 0;

kst::Event key(int32_t scanCode) {
    kst::Event event{};
    event.kind = kst::KEY_DOWN;
    event.scanCode = scanCode;
    return event;
}

// Once the title has faded in, presses Space; once the level has been pushed in, reads the
// window and quits.
void onTitle(float, int32_t, kst::Event&) {
    if (++titleFrames == 1) kst::headless::queueEvent(key(kst::SCAN_SPACE));
}
void onLevel(float, int32_t, kst::Event&) {
    shownAfterSpace = reinterpret_cast<const uint32_t*>(kst::windowFramebuffer()->row(240))[320];
    kst::quit(-1);
}

void startAndWatch() {
    kst::add(kst::engineState().onLoopStart, [] {
        kst::add(kst::screenAt(mygame::title).onUpdate, onTitle);
        kst::add(kst::screenAt(mygame::level).onUpdate, onLevel);
    });
    mygame::start();
}

}  // namespace

TEST(MyGame, SpacePushesTheLevelIn) {
    kst::headless::reset();
    kst::add(kst::engineState().onStart, startAndWatch);
    ASSERT_EQ(kst::startEngine(640, 480, 0, 4), -1);
    EXPECT_EQ(titleFrames >= 1, true);
    EXPECT_EQ(shownAfterSpace, 0xFF0000C0u);
}
