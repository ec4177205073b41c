// Programming errors around screens and the loop: an index outside the registry ends the
// program with a report naming the call and the index, a switch or loop without a window
// returns at once instead of waiting for events that never come, and the window does not
// outlive the loop.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kst/engine/engine.h"
#include "kst/engine/engine_internal.h"
#include "platform/headless/headless.h"
#include "portable.h"

namespace {

struct BadIndexCase {
    const char* name;
    std::function<void()> call;
    const char* report;  // regular expression for standard error
};

TEST(ScreenIndexDeathTest, IndexOutsideTheRegistryEndsWithARangeCheckReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const BadIndexCase cases[] = {
        {"past the end", [] { kst::switchScreenNow(5); }, "switchScreenNow\\(5\\) with 1 screen registered"},
        {"negative", [] { kst::switchScreenNow(-1); }, "switchScreenNow\\(-1\\) with 1 screen registered"},
        {"screenAt", [] { (void)kst::screenAt(42); }, "screenAt\\(42\\) with 1 screen registered"},
        {"check alone", [] { kst::checkScreenIndex("switchScreen", 1); }, "switchScreen\\(1\\) with 1 screen registered"},
    };
    for (const BadIndexCase& c : cases) {
        EXPECT_EXIT(
            {
                kst::headless::reset();
                kst::openWindow(640, 480, 32, 1, 0, 0);
                kst::addScreen();
                c.call();
            },
            ::testing::ExitedWithCode(kst::ERROR_RANGE_CHECK),
            std::string("\nAborting due to runtime error 201 \\(range check error: ") + c.report + "\\) at line " + kst_test::DIGITS + " of kst/engine\\(\\)\n\n")
            << c.name;
    }
}

TEST(ScreenIndexTest, RegisteredIndicesPassTheCheck) {
    kst::headless::reset();
    const int32_t first = kst::addScreen();
    const int32_t second = kst::addScreen();
    kst::checkScreenIndex("switchScreen", first);
    kst::checkScreenIndex("switchScreen", second);
    EXPECT_EQ(&kst::screenAt(second), &kst::engineState().screens[1]);
}

int32_t entered = 0;

TEST(WindowlessTest, SwitchBeforeStartReturnsAtOnce) {
    kst::headless::reset();
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onEnter, [] { ++entered; });
    kst::switchScreenNow(screen);  // would wait for window events forever
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(kst::engineState().currentScreen, -1);
    EXPECT_EQ(kst::engineState().loopStarted, 0);
}

TEST(WindowlessTest, RunLoopWithoutAWindowReturnsAtOnce) {
    kst::headless::reset();
    kst::engineState().currentScreen = kst::addScreen();
    kst::runLoop();
    EXPECT_EQ(kst::engineState().loopStarted, 0);
    EXPECT_EQ(kst::engineState().running, 0);
}

// A row of a window this wide is past any buffer's reach: the window simply fails to open.
TEST(WindowlessTest, WindowTooWideFailsToOpen) {
    kst::headless::reset();
    EXPECT_EQ(kst::startEngine(600000000, 2, 0, 4), 0);
    EXPECT_EQ(kst::windowFramebuffer(), nullptr);
    EXPECT_EQ(kst::engineState().started, 0);
}

bool windowOpenAtQuit = false;

TEST(WindowlessTest, TheWindowClosesWhenTheLoopEnds) {
    kst::headless::reset();
    kst::add(kst::engineState().onQuit, [] { windowOpenAtQuit = kst::windowFramebuffer() != nullptr; });
    kst::add(kst::engineState().onStart, [] {
        const int32_t screen = kst::addScreen();
        kst::add(kst::screenAt(screen).onUpdate, [](float, int32_t, kst::Event&) { kst::quit(-1); });
        kst::switchScreenNow(screen);
    });
    ASSERT_EQ(kst::startEngine(640, 480, 0, 4), -1);
    EXPECT_TRUE(windowOpenAtQuit);
    EXPECT_EQ(kst::windowFramebuffer(), nullptr);
    EXPECT_EQ(kst::headless::presentedFrames(), 2);  // the one frame, then the last page
}

}  // namespace
