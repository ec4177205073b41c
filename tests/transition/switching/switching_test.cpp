// Switching through the transition screen, through the frame loop of the headless backend
// and by hand. CTest runs every case in a process of its own, because the loop runs once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kst/transition/kinds/transition.h"
#include "kst/transition/switching/switching.h"
#include "kst/transition/switching/switching_internal.h"
#include "platform/headless/headless.h"
#include "portable.h"

namespace kst {
namespace {

// Each frame sleeps 1 ms, which the headless clock turns into one tick of 2^-7 s.
constexpr double TICK = 0.0078125;
constexpr int32_t WIDTH = 16, HEIGHT = 12;
constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t COLOUR_A = 0xFF2040C0, COLOUR_B = 0xFFC08020, COLOUR_C = 0xFF30A050;

std::vector<std::string> log;
int32_t screenA = -1, screenB = -1, screenC = -1;
int32_t vetoing = -1;  // the screen whose onLeave vetoes

uint32_t windowPixel(int32_t x, int32_t y) {
    return reinterpret_cast<const uint32_t*>(windowFramebuffer()->row(y))[x];
}

std::string targetName(const Image& target) {
    if (!target.buffer) return "window";
    if (target == outgoingImage()) return "outgoing";
    if (target == incomingImage()) return "incoming";
    return "other";
}

// Screen `index` fills its target with `colour` and logs what it is asked to do, with its
// letter; its update logs only input, and the first one after it became current.
template <int32_t* index, char letter, uint32_t colour>
void addLoggedScreen() {
    *index = addScreen();
    Screen& screen = screenAt(*index);
    add(screen.onEnter, [] { log.push_back(std::string("enter ") + letter); });
    add(screen.onLeave, [](int32_t target, int32_t& veto) {
        log.push_back(std::string("leave ") + letter + " to " + std::to_string(target));
        if (vetoing == *index) veto = -1;
    });
    add(screen.onRender, [](Image& target) {
        drawBox(target.buffer, 0, 0, WIDTH, HEIGHT, colour, 1);
        if (target.buffer) log.push_back(std::string("render ") + letter + " " + targetName(target));
    });
    add(screen.onUpdate, [](float, int32_t kind, Event&) {
        if (kind > 0 && kind != POINTER_MOVE) log.push_back(std::string("input ") + letter);
    });
}

void resetAll() {
    headless::reset();
    headless::setSleepScale(TICK);
    log.clear();
    vetoing = -1;
}

// Switches by hand: the window is open, the loop counts as started, the transition screen
// and the screens A, B and C are registered.
void setUpByHand() {
    resetAll();
    openWindow(WIDTH, HEIGHT, 32, 1, 0, 0);
    Engine& engine = engineState();
    engine.windowWidth = WIDTH;
    engine.windowHeight = HEIGHT;
    engine.loopStarted = -1;
    registerTransitionScreen();
    addLoggedScreen<&screenA, 'A', COLOUR_A>();
    addLoggedScreen<&screenB, 'B', COLOUR_B>();
    addLoggedScreen<&screenC, 'C', COLOUR_C>();
    switchScreen(screenA, TRANSITION_NONE, 0, 0, 0);
    log.clear();
}

uint32_t pixelOf(const Image& image) { return image.buffer ? getPixel(image, {3, 3}) : 0; }

TEST(SwitchByHand, OrderOfCallsWithATransitionAndWithAVeto) {
    setUpByHand();
    Engine& engine = engineState();
    EXPECT_EQ(engine.transitionScreen, 0);
    EXPECT_EQ(screenA, 1);
    engine.cursorVisible = -1;
    switchScreen(screenB, TRANSITION_SLIDE_IN, DIRECTION_LEFT, EASE_LINEAR, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter B", "render A outgoing", "leave A to 2", "render B incoming"}));
    EXPECT_EQ(engine.currentScreen, engine.transitionScreen);
    EXPECT_EQ(engine.transitionTarget, screenB);
    EXPECT_EQ(transitionSwitchState().savedCursorVisible, -1);
    EXPECT_EQ(engine.cursorVisible, 0);
    EXPECT_EQ(pixelOf(outgoingImage()), COLOUR_A);
    EXPECT_EQ(pixelOf(incomingImage()), COLOUR_B);

    // The transition screen's update steps it; at the end B is current, the pictures are
    // released and the cursor setting is back, whatever happened to it meanwhile.
    Event event{};
    transitionScreenUpdate(0, -1, event);
    EXPECT_EQ(engine.currentScreen, engine.transitionScreen);
    engine.cursorVisible = 0;
    headless::setClock(1.0);
    updateActiveTweens(0, -1, event);
    headless::placePointer(10, 10);
    transitionScreenUpdate(0, -1, event);
    EXPECT_EQ(engine.currentScreen, screenB);
    EXPECT_EQ(engine.cursorVisible, -1);
    EXPECT_EQ(outgoingImage().buffer, nullptr);
    EXPECT_EQ(incomingImage().buffer, nullptr);
    int32_t x, y, wheel, buttons, clip;
    getPointer(x, y, wheel, buttons, clip);
    EXPECT_EQ(x, 10);  // the hand-over moves no pointer the loop has not seen

    // A veto: the target has entered, nothing else; both pictures keep their buffers.
    log.clear();
    vetoing = screenB;
    switchScreen(screenC, TRANSITION_FADE, 0, EASE_LINEAR, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter C", "render B outgoing", "leave B to 3"}));
    EXPECT_EQ(engine.currentScreen, screenB);
    EXPECT_EQ(engine.cursorVisible, -1);
    EXPECT_EQ(pixelOf(outgoingImage()), COLOUR_B);
    EXPECT_EQ(pixelOf(incomingImage()), BLACK);

    // Kind 0 is the immediate switch.
    log.clear();
    vetoing = -1;
    switchScreen(screenC, TRANSITION_NONE, DIRECTION_UP, EASE_OUT_BOUNCE, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter C", "leave B to 3"}));
    EXPECT_EQ(engine.currentScreen, screenC);
}

// A switch while a transition plays ends that one at once, then switches as asked.
TEST(SwitchByHand, SwitchDuringATransition) {
    setUpByHand();
    Engine& engine = engineState();
    engine.cursorVisible = -1;
    switchScreen(screenB, TRANSITION_PUSH, DIRECTION_UP, EASE_LINEAR, 1.0f);
    log.clear();
    switchScreen(screenC, TRANSITION_ZOOM_IN, 0, EASE_LINEAR, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"enter C", "render B outgoing", "leave B to 3", "render C incoming"}));
    EXPECT_EQ(engine.currentScreen, engine.transitionScreen);
    EXPECT_EQ(engine.transitionTarget, screenC);
    EXPECT_EQ(transitionSwitchState().savedCursorVisible, -1);  // the setting from before both switches
    EXPECT_EQ(activeTweens().count, 1);        // only the new transition's tween runs
    EXPECT_EQ(transitionTween()->count, 4);

    log.clear();
    switchScreen(screenA, TRANSITION_NONE, 0, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "leave C to 1"}));
    EXPECT_EQ(engine.currentScreen, screenA);
    EXPECT_EQ(engine.cursorVisible, -1);
    EXPECT_EQ(activeTweens().count, 0);
    EXPECT_EQ(outgoingImage().buffer, nullptr);
}

// Through the loop: A fades in from black over 8 ticks while a key pressed meanwhile reaches
// no screen; then A switches to B with a back-curve slide over 8 ticks. Every frame rendered
// onto the window is recorded with the screen that rendered it.
struct LoopFrame {
    int32_t screen;
    uint32_t corner, far;  // the window's pixels (0, 0) and (15, 11)
    int32_t cursorVisible;
};
std::vector<LoopFrame> frames;
Image cursorPicture;

void recordFrame(Image& target) {
    if (target.buffer) return;
    const Engine& engine = engineState();
    frames.push_back({engine.currentScreen, windowPixel(0, 0), windowPixel(WIDTH - 1, HEIGHT - 1), engine.cursorVisible});
    // Whatever the application does with the cursor meanwhile, the end restores it.
    if (frames.size() == 3) hideCursor();
    if (engine.currentScreen == engine.transitionScreen && frames.back().far == COLOUR_B) showCursor();
}

void switchOnceThenStop(float, int32_t, Event&) {
    const Engine& engine = engineState();
    if (engine.currentScreen == screenA && screenB < 0) {
        addLoggedScreen<&screenB, 'B', COLOUR_B>();  // too late for the tween updates, which is fine here
        add(screenAt(screenB).onRender, recordFrame);
        add(screenAt(screenB).onUpdate, switchOnceThenStop);
        hideCursor();
        switchScreen(screenB, TRANSITION_SLIDE_IN, DIRECTION_RIGHT, EASE_OUT_BACK, static_cast<float>(8 * TICK));
    } else if (engine.currentScreen == screenB) {
        quit(-1);
    }
}

void startWithAFade() {
    addLoggedScreen<&screenA, 'A', COLOUR_A>();
    add(screenAt(engineState().transitionScreen).onRender, recordFrame);
    add(screenAt(screenA).onRender, recordFrame);
    add(screenAt(screenA).onUpdate, switchOnceThenStop);
    ASSERT_EQ(create(cursorPicture, 1, 1, 0xFFFFFFFF, 32), -1);
    setCursorImage(&cursorPicture, 0, 0);
    showCursor();
    Event key{};
    key.kind = KEY_DOWN;
    headless::queueEvent(key);
    switchScreen(screenA, TRANSITION_FADE, 0, EASE_LINEAR, static_cast<float>(8 * TICK));
}

// Splits off the frames rendered by `screen` from `at` on.
std::vector<LoopFrame> framesOf(int32_t screen, size_t& at) {
    std::vector<LoopFrame> run;
    for (; at < frames.size() && frames[at].screen == screen; ++at) run.push_back(frames[at]);
    return run;
}

TEST(SwitchThroughTheLoop, FirstSwitchEmergesFromBlackAndTheLastFrameIsAtTheEndValues) {
    resetAll();
    screenB = -1;
    headless::placePointer(5, 5);
    add(engineState().onStart, startWithAFade);
    ASSERT_EQ(startEngine(WIDTH, HEIGHT, 0, 4), -1);
    const Engine& engine = engineState();
    EXPECT_EQ(screenA, 1);
    for (const std::string& entry : log) EXPECT_EQ(entry.rfind("input", 0), std::string::npos) << entry;

    size_t at = 0;
    const std::vector<LoopFrame> fade = framesOf(engine.transitionScreen, at);
    const std::vector<LoopFrame> onA = framesOf(screenA, at);
    const std::vector<LoopFrame> slide = framesOf(engine.transitionScreen, at);
    const std::vector<LoopFrame> onB = framesOf(screenB, at);
    EXPECT_EQ(at, frames.size());

    // The fade's first frame is the black outgoing picture (no screen was current), the
    // opacity only grows, and its last frame is exactly A: the values are 0, 1/8, … 8/8.
    ASSERT_EQ(fade.size(), 9u);
    EXPECT_EQ(fade.front().corner, BLACK);
    for (size_t f = 1; f < fade.size(); ++f) EXPECT_GE(fade[f].corner & 0xFF, fade[f - 1].corner & 0xFF);
    EXPECT_NE(fade[7].corner, COLOUR_A);
    EXPECT_EQ(fade.back().corner, COLOUR_A);
    EXPECT_EQ(fade.front().cursorVisible, 0);  // saved and cleared by the switch
    ASSERT_EQ(onA.size(), 1u);
    EXPECT_EQ(onA[0].corner, COLOUR_A);
    EXPECT_EQ(onA[0].cursorVisible, -1);  // restored, although the application hid it meanwhile

    // The slide starts with B out of sight, carries B's right edge past 0, and its last
    // frame is exactly B, at x = 0.
    ASSERT_EQ(slide.size(), 9u);
    EXPECT_EQ(slide.front().far, COLOUR_A);
    EXPECT_EQ(slide.front().corner, COLOUR_A);
    bool overshot = false;
    for (const LoopFrame& frame : slide) overshot = overshot || (frame.corner == COLOUR_A && frame.far == COLOUR_B);
    EXPECT_TRUE(overshot);
    EXPECT_EQ(slide.back().corner, COLOUR_B);
    EXPECT_EQ(slide.back().far, COLOUR_B);
    ASSERT_EQ(onB.size(), 1u);
    EXPECT_EQ(onB[0].cursorVisible, 0);  // hidden before the switch, shown meanwhile, hidden again
    setCursorImage(nullptr, 0, 0);
    release(cursorPicture);
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

TEST(SwitchScreenDeathTest, IndexOutsideTheRegistryEndsWithARangeCheckReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int32_t kind : {TRANSITION_NONE, TRANSITION_FADE}) {
        EXPECT_EXIT(
            {
                headless::reset();
                openWindow(640, 480, 32, 1, 0, 0);
                addScreen();
                switchScreen(3, kind, 0, 0, 1.0f);
            },
            ::testing::ExitedWithCode(ERROR_RANGE_CHECK), "range check error: switchScreen\\(3\\) with 1 screen registered")
            << "kind " << kind;
    }
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

// The transition screen is the engine's: made current by the application it would step a
// transition that is not there. Index 0 is an easy slip, the application's first screen being 1.
TEST(SwitchScreenDeathTest, TheTransitionScreenOrAnIndexNeverAddedEndsWithAReportNamingTheCall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        int32_t index;
        int32_t kind;  // -1: switchScreenNow
        const char* report;
    };
    const Case cases[] = {
        {0, TRANSITION_NONE, "switchScreen\\(0\\) is the engine's transition screen"},
        {0, TRANSITION_FADE, "switchScreen\\(0\\) is the engine's transition screen"},
        {0, -1, "switchScreenNow\\(0\\) is the engine's transition screen"},
        {2, TRANSITION_SLIDE_IN, "switchScreen\\(2\\) with 2 screens registered"},
        {-1, -1, "switchScreenNow\\(-1\\) with 2 screens registered"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                headless::reset();
                openWindow(640, 480, 32, 1, 0, 0);
                registerTransitionScreen();
                addScreen();
                if (c.kind < 0)
                    switchScreenNow(c.index);
                else
                    switchScreen(c.index, c.kind, 0, 0, 1.0f);
            },
            ::testing::ExitedWithCode(ERROR_RANGE_CHECK),
            std::string("range check error: ") + c.report + "\\) at line " + kst_test::DIGITS + " of kst/engine\\(\\)")
            << "index " << c.index << ", kind " << c.kind;
    }
}

}  // namespace
}  // namespace kst
