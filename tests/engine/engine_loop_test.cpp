// The frame loop through the headless backend. CTest runs every case in a process of its
// own, because the loop runs at most once per program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kst/engine/engine.h"
#include "kst/engine/engine_internal.h"
#include "platform/headless/headless.h"

namespace {

// Runs the engine's frame loop and screen switching against the headless backend and compares what
// the callbacks saw with exact expected sequences. A fixture case usually queues events and places
// the pointer first, then runFrames starts the engine, whose onStart callback builds a screen and
// switches to it; control comes back when the loop has ended, so the checks follow. The callbacks
// capture nothing and report through file-level or static variables. Cases outside the fixture
// reset the backend themselves and call the start, the switch or the mode list directly.
std::vector<std::string> log;
// One entry per updated frame, -1 where no input was delivered, so its size also serves as the
// frame counter that ends a run.
std::vector<int32_t> updateKinds;
int32_t framesToRun = 5;
int32_t renders = 0;
int32_t screenA = -1;
int32_t screenB = -1;

kst::Event inputEvent(int32_t kind, int32_t field = 0) {
    kst::Event event{};
    event.kind = kind;
    event.scanCode = field;
    return event;
}

void countRender(kst::Image& target) {
    EXPECT_EQ(target.buffer, nullptr);  // the window
    ++renders;
}

// Appends before comparing, so framesToRun = 5 gives exactly five entries: the quit comes during
// the fifth update, and that frame still finishes. The argument -1 forces the quit past any veto.
void recordUpdateAndStop(float, int32_t kind, kst::Event&) {
    updateKinds.push_back(kind);
    if (static_cast<int32_t>(updateKinds.size()) >= framesToRun) kst::quit(-1);
}

// Both callbacks must be in place before the switch, because the first switchScreenNow runs the
// loop and returns after it. As the first screen added it gets index 0, which is why cases can
// name screenAt(0) from onLoopStart.
void startOnScreenA() {
    screenA = kst::addScreen();
    kst::add(kst::screenAt(screenA).onRender, countRender);
    kst::add(kst::screenAt(screenA).onUpdate, recordUpdateAndStop);
    kst::switchScreenNow(screenA);
}

class EngineLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        kst::headless::reset();
        log.clear();
        updateKinds.clear();
        renders = 0;
    }
    // Events a case wants delivered must be queued before this call. startEngine gives -1 for
    // success and 0 for failure; a failed ASSERT here leaves this helper, not the calling case.
    void runFrames(int32_t frames) {
        framesToRun = frames;
        kst::add(kst::engineState().onStart, startOnScreenA);
        ASSERT_EQ(kst::startEngine(640, 480, 0, 4), -1);
    }
};

TEST_F(EngineLoopTest, OneEventPerFrameAndMinusOneWithoutInput) {
    kst::headless::queueEvent(inputEvent(kst::KEY_DOWN, 57));
    kst::headless::queueEvent(inputEvent(kst::BUTTON_DOWN, 1));
    kst::headless::placePointer(100, 100);
    runFrames(6);
    // Nothing else is queued: hiding the pointer at start-up leaves it where it is, and the
    // first switch's nudge waits until the loop has seen where the pointer is.
    EXPECT_EQ(updateKinds, (std::vector<int32_t>{kst::KEY_DOWN, kst::BUTTON_DOWN, -1, -1, -1, -1}));
    EXPECT_EQ(renders, 6);
    EXPECT_EQ(kst::headless::presentedFrames(), 7);  // one per frame and one as the loop ends
    EXPECT_EQ(kst::headless::pageLockDepth(), 0);
}

TEST_F(EngineLoopTest, WindowEventsFireEngineListsAndNeverReachTheScreen) {
    kst::Engine& engine = kst::engineState();
    kst::add(engine.onPointerEnter, [] { log.push_back("enter"); });
    kst::add(engine.onPointerLeave, [] { log.push_back("leave"); });
    kst::add(engine.onFocusGained, [] { log.push_back("focus"); });
    kst::add(engine.onFocusLost, [] { log.push_back("blur"); });
    for (int32_t kind : {kst::DOUBLE_CLICK, kst::WHEEL, kst::POINTER_ENTER, kst::FOCUS_GAINED, kst::FOCUS_LOST,
                         kst::POINTER_LEAVE, kst::HORIZONTAL_WHEEL, kst::KEY_REPEAT})
        kst::headless::queueEvent(inputEvent(kind, 3));
    kst::headless::placePointer(100, 100);
    runFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "focus", "blur", "leave"}));
    EXPECT_EQ(updateKinds,
              (std::vector<int32_t>{-1, -1, -1, -1, -1, -1, kst::HORIZONTAL_WHEEL, kst::KEY_REPEAT, -1, -1}));
    EXPECT_EQ(engine.pointerInside, 0);
}

TEST_F(EngineLoopTest, UpdateKeepsTheLastEventOnFramesWithoutInput) {
    std::vector<int32_t> scanCodes;
    static std::vector<int32_t>* seen = &scanCodes;
    kst::headless::placePointer(100, 100);
    kst::add(kst::engineState().onLoopStart, [] {
        kst::add(kst::screenAt(0).onUpdate, [](float, int32_t, kst::Event& event) { seen->push_back(event.scanCode); });
    });
    kst::headless::queueEvent(inputEvent(kst::KEY_DOWN, 30));
    runFrames(5);
    // The key, then no input at all: start-up moves no pointer.
    EXPECT_EQ(updateKinds, (std::vector<int32_t>{kst::KEY_DOWN, -1, -1, -1, -1}));
    EXPECT_EQ(scanCodes, (std::vector<int32_t>{30, 30, 30, 30, 30}));
}

TEST_F(EngineLoopTest, ElapsedTimeFollowsTheClock) {
    static std::vector<float> elapsed;
    // A start far from zero shows that the first frame measures from the loop's own start: 0, not
    // 10. It also demands precision: floats near 10 lie about 0.000001 apart, too coarse for a
    // difference of 0.001 to pass EXPECT_FLOAT_EQ.
    kst::headless::setClock(10.0);
    kst::add(kst::engineState().onLoopStart, [] {
        kst::add(kst::screenAt(0).onUpdate, [](float seconds, int32_t, kst::Event&) { elapsed.push_back(seconds); });
    });
    runFrames(3);
    ASSERT_EQ(elapsed.size(), 3u);
    EXPECT_FLOAT_EQ(elapsed[0], 0.0f);
    EXPECT_FLOAT_EQ(elapsed[1], 0.001f);  // the 1 ms sleep of the previous frame
    EXPECT_FLOAT_EQ(elapsed[2], 0.001f);
}

TEST_F(EngineLoopTest, RendersOnlyOnceARedrawWasRequested) {
    kst::Engine& engine = kst::engineState();
    kst::openWindow(640, 480, 32, 1, 0, 0);
    screenA = kst::addScreen();
    kst::add(kst::screenAt(screenA).onRender, countRender);
    kst::add(kst::screenAt(screenA).onUpdate, [](float, int32_t kind, kst::Event&) {
        updateKinds.push_back(kind);
        // Rendering comes before update within a frame, so a request made in the third update
        // first shows in frame 4. The flag is not cleared by rendering, hence frame 5 draws as
        // well.
        if (updateKinds.size() == 3) kst::requestRedraw();
        if (updateKinds.size() == 5) kst::quit(-1);
    });
    engine.currentScreen = screenA;  // made current without a switch, so nothing asked for a redraw
    kst::runLoop();
    EXPECT_EQ(renders, 2);  // frames 4 and 5
    EXPECT_EQ(engine.redrawRequested, -1);
}

TEST_F(EngineLoopTest, CloseRequestQuitsAfterLeavingTheScreen) {
    kst::Engine& engine = kst::engineState();
    kst::add(engine.onQuit, [] { log.push_back("quit"); });
    // Screen 0 does not exist until onStart has run, so its callback is attached as the loop
    // starts. A leave target of -1 means that no screen follows.
    kst::add(engine.onLoopStart, [] {
        kst::add(kst::screenAt(0).onLeave, [](int32_t target, int32_t&) { log.push_back("leave " + std::to_string(target)); });
    });
    kst::headless::queueEvent(inputEvent(kst::CLOSE_REQUEST));
    runFrames(100);
    EXPECT_EQ(log, (std::vector<std::string>{"leave -1", "quit"}));
    EXPECT_EQ(updateKinds.size(), 1u);  // the frame in progress finishes, then the loop ends
    EXPECT_EQ(engine.running, 0);
}

TEST_F(EngineLoopTest, VetoedQuitKeepsTheLoopRunning) {
    kst::Engine& engine = kst::engineState();
    // Called for both quits: the close request, which the veto stops, and the forced one at frame
    // 4, which asks as well but goes ahead. That gives "asked" twice and "quit" once.
    kst::add(engine.onQuitRequest, [](int32_t& veto) {
        log.push_back("asked");
        veto = -1;
    });
    kst::add(engine.onQuit, [] { log.push_back("quit"); });
    kst::headless::queueEvent(inputEvent(kst::CLOSE_REQUEST));
    runFrames(4);  // the forced quit at frame 4 ignores the veto
    EXPECT_EQ(updateKinds.size(), 4u);
    EXPECT_EQ(log, (std::vector<std::string>{"asked", "asked", "quit"}));
    EXPECT_EQ(kst::quit(0), 0);
}

TEST_F(EngineLoopTest, LoopRunsOnlyOnce) {
    runFrames(2);
    EXPECT_EQ(kst::engineState().loopStarted, -1);
    // Emptied so that a single further frame would show up as an entry.
    updateKinds.clear();
    kst::switchScreenNow(screenA);  // returns at once: the loop has already run
    EXPECT_TRUE(updateKinds.empty());
    ::testing::internal::CaptureStderr();
    // Still reports success; that the loop did not run again can be told from the text on stderr.
    EXPECT_EQ(kst::startEngine(640, 480, 0, 4), -1);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("runs once per process"), std::string::npos) << said;
    EXPECT_NE(said.find("gtest_discover_tests"), std::string::npos) << said;
}

// A failed start must leave started at 0 and fire neither list, or the retry would initialise
// twice. No callback here switches to a screen, so the successful start returns without running
// the loop.
TEST(EngineStartTest, FailedWindowFiresNothingAndCanBeRetried) {
    kst::headless::reset();
    kst::add(kst::engineState().onInit, [] { log.push_back("init"); });
    kst::add(kst::engineState().onStart, [] { log.push_back("start"); });
    log.clear();
    kst::headless::setWindowAvailable(false);
    EXPECT_EQ(kst::startEngine(640, 480, 0, 4), 0);
    EXPECT_EQ(kst::engineState().started, 0);
    EXPECT_TRUE(log.empty());
    kst::headless::setWindowAvailable(true);
    EXPECT_EQ(kst::startEngine(kst::DisplayMode{320, 200}, -1, 4), -1);
    EXPECT_EQ(log, (std::vector<std::string>{"init", "start"}));
    EXPECT_EQ(kst::engineState().windowWidth, 320);
    EXPECT_EQ(kst::engineState().windowHeight, 200);
    EXPECT_EQ(kst::headless::windowFlags(), 5);
}

// With no current screen the loop does not count as started, so the process's one run is not used
// up.
TEST(EngineStartTest, RunLoopWithoutAScreenReturnsAtOnce) {
    kst::headless::reset();
    kst::runLoop();
    EXPECT_EQ(kst::engineState().loopStarted, 0);
}

TEST(SwitchTest, OrderVetoAndPointerNudge) {
    kst::headless::reset();
    kst::openWindow(640, 480, 32, 1, 0, 0);
    kst::engineState().loopStarted = -1;  // switch without running the loop
    screenA = kst::addScreen();
    screenB = kst::addScreen();
    EXPECT_EQ(screenA, 0);
    EXPECT_EQ(screenB, 1);
    static int32_t vetoNext = 0;
    for (int32_t index : {screenA, screenB}) {
        kst::Screen& screen = kst::screenAt(index);
        kst::add(screen.onEnter, index == 0 ? +[] { log.push_back("enter A"); } : +[] { log.push_back("enter B"); });
        kst::add(screen.onLeave, [](int32_t target, int32_t& veto) {
            log.push_back("leave to " + std::to_string(target));
            veto = vetoNext;
        });
    }
    log.clear();
    kst::switchScreenNow(screenA);  // first switch: nothing to leave
    EXPECT_EQ(log, (std::vector<std::string>{"enter A"}));
    EXPECT_EQ(kst::engineState().currentScreen, screenA);
    EXPECT_EQ(kst::engineState().redrawRequested, -1);

    log.clear();
    vetoNext = -1;
    kst::switchScreenNow(screenB);
    EXPECT_EQ(log, (std::vector<std::string>{"enter B", "leave to 1"}));
    EXPECT_EQ(kst::engineState().currentScreen, screenA);

    log.clear();
    vetoNext = 0;
    kst::switchScreenNow(screenA);  // to the current screen: it enters and leaves to itself
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "leave to 0"}));

    kst::headless::reset();
    kst::openWindow(640, 480, 32, 1, 0, 0);
    // Before the loop has seen the pointer the engine does not know where it is: the nudge
    // leaves it alone.
    kst::headless::placePointer(100, 100);
    kst::switchScreenNow(screenB);
    EXPECT_EQ(kst::engineState().currentScreen, screenB);
    int32_t x, y, wheel, buttons, clip;
    kst::getPointer(x, y, wheel, buttons, clip);
    EXPECT_EQ(x, 100);
    kst::Event event{};
    EXPECT_EQ(kst::pollEvent(event), 0);

    // Once seen, the nudge moves it one pixel and back to where it is, and the user's pointer
    // stays put: the two moves wait together, so the new screen hears one move to where it is.
    kst::engineInternals().pointerKnown = -1;
    kst::engineState().pointerX = 100;
    kst::engineState().pointerY = 100;
    kst::switchScreenNow(screenA);
    kst::getPointer(x, y, wheel, buttons, clip);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    ASSERT_EQ(kst::pollEvent(event), -1);
    EXPECT_EQ(event.kind, kst::POINTER_MOVE);
    EXPECT_EQ(event.x, 100);
    EXPECT_EQ(event.y, 100);
    EXPECT_EQ(event.deltaX, 0);
    EXPECT_EQ(event.deltaY, 0);
    EXPECT_EQ(kst::pollEvent(event), 0);
}

// Without modes the list is a null pointer with count 0. Of the five modes set, the second 800x600
// is dropped, leaving four, ordered by width and then by height: 640x400 comes before 640x480.
TEST(DisplayModesTest, ListsSortedModesAndFormatsThem) {
    kst::headless::reset();
    EXPECT_EQ(kst::listDisplayModes().count, 0);
    EXPECT_EQ(kst::listDisplayModes().modes, nullptr);
    kst::headless::setDisplayModes({{800, 600}, {640, 480}, {800, 600}, {1920, 1080}, {640, 400}});
    const kst::DisplayModeList list = kst::listDisplayModes();
    ASSERT_EQ(list.count, 4);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < list.count; ++i) texts.push_back(kst::displayModeText(list.modes[i]));
    EXPECT_EQ(texts, (std::vector<std::string>{"640x400", "640x480", "800x600", "1920x1080"}));
}

}  // namespace
