// A kind of the game's own, registered through the public table and played by switchScreen
// through the headless frame loop: the same call order, input and cursor rules as the
// built-in kinds. CTest runs every case in a process of its own, because the loop runs once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kst/transition/kinds/transition.h"
#include "kst/imaging/draw.h"
#include "kst/transition/switching/switching.h"
#include "platform/headless/headless.h"

namespace kst {
namespace {

constexpr double TICK = 0.0078125;  // one frame's 1 ms sleep on the headless clock
constexpr int32_t WIDTH = 8, HEIGHT = 4;
constexpr uint32_t COLOUR_A = 0xFF2040C0, COLOUR_B = 0xFFC08020;

std::vector<std::string> log;
int32_t screenA = -1, screenB = -1, wipe = -1;

uint32_t windowPixel(int32_t x, int32_t y) {
    return reinterpret_cast<const uint32_t*>(windowFramebuffer()->row(y))[x];
}

// The game's kind: the incoming picture wipes in from the left, its width on the engine's
// kind tween (0 to W), under the curve the switch asked for.
void prepareWipe(int32_t easing, float duration) {
    log.push_back("prepare wipe, direction " + std::to_string(transitionDirection()) + ", incoming " +
                  (getPixel(incomingImage(), {0, 0}) == COLOUR_B ? "B" : "?"));
    setTweenTo(newKindTween(1, easing), incomingImage().width);
    startKindTween(duration);
}

void drawWipe(Image& target) {
    const int32_t shown = static_cast<int32_t>(transitionTween()->values[0]);
    drawOnto(outgoingImage(), target, 0, 0, 0, 0, 0, 0, BLEND_COPY);
    if (shown > 0) drawOnto(incomingImage(), target, 0, 0, 0, 0, shown - 1, HEIGHT - 1, BLEND_COPY);
}

// Each frame the transition screen draws is recorded: who was current, how many columns show
// B, and whether the custom cursor was on.
struct Frame {
    int32_t screen, columnsOfB, cursorVisible;
};
std::vector<Frame> frames;

void recordFrame(Image& target) {
    if (target.buffer) return;
    int32_t columns = 0;
    while (columns < WIDTH && windowPixel(columns, HEIGHT - 1) == COLOUR_B) ++columns;
    const Engine& engine = engineState();
    frames.push_back({engine.currentScreen, columns, engine.cursorVisible});
}

template <int32_t* index, char letter, uint32_t colour>
void addLoggedScreen() {
    *index = addScreen();
    Screen& screen = screenAt(*index);
    add(screen.onEnter, [] { log.push_back(std::string("enter ") + letter); });
    add(screen.onLeave, [](int32_t, int32_t&) { log.push_back(std::string("leave ") + letter); });
    add(screen.onRender, [](Image& target) {
        drawBox(target.buffer, 0, 0, WIDTH, HEIGHT, colour, 1);
        if (target.buffer) log.push_back(std::string("render ") + letter);
    });
    add(screen.onRender, recordFrame);
    add(screen.onUpdate, [](float, int32_t kind, Event&) {
        if (kind == KEY_DOWN) log.push_back(std::string("key on ") + letter);
    });
}

// A: a key goes to B with the game's wipe over 4 frames; B quits on its first update.
void switchOrQuit(float, int32_t kind, Event&) {
    const Engine& engine = engineState();
    if (engine.currentScreen == screenA && kind == KEY_DOWN) {
        Event key{};
        key.kind = KEY_DOWN;
        headless::queueEvent(key);  // pressed while the wipe plays: must reach nobody
        switchScreen(screenB, wipe, DIRECTION_UP, EASE_LINEAR, static_cast<float>(4 * TICK));
    } else if (engine.currentScreen == screenB) {
        quit(-1);
    }
}

Image cursorPicture;

void start() {
    addLoggedScreen<&screenA, 'A', COLOUR_A>();
    addLoggedScreen<&screenB, 'B', COLOUR_B>();
    add(screenAt(screenA).onUpdate, switchOrQuit);
    add(screenAt(screenB).onUpdate, switchOrQuit);
    add(screenAt(engineState().transitionScreen).onRender, recordFrame);
    ASSERT_EQ(create(cursorPicture, 1, 1, 0xFFFFFFFF, 32), -1);
    setCursorImage(&cursorPicture, 0, 0);
    showCursor();
    Event key{};
    key.kind = KEY_DOWN;
    headless::queueEvent(key);
    switchScreen(screenA, TRANSITION_NONE, 0, 0, 0);
}

TEST(OwnKindThroughTheLoop, PlaysLikeABuiltInKind) {
    headless::reset();
    headless::setSleepScale(TICK);
    wipe = registerTransitionKind({prepareWipe, stepKindTween, drawWipe});
    ASSERT_EQ(wipe, TRANSITION_FIRST_OWN_KIND);
    EXPECT_EQ(lastTransitionKind(), wipe);
    add(engineState().onStart, start);
    ASSERT_EQ(startEngine(WIDTH, HEIGHT, 0, 4), -1);

    // The built-in order, the kind prepared last with the direction stored and both pictures
    // rendered; the key pressed during the wipe reached no screen; B is left as the loop quits.
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "key on A", "enter B", "render A", "leave A", "render B",
                                             "prepare wipe, direction 3, incoming B", "leave B"}));

    // A at rest, then the wipe's frames on the transition screen with the cursor hidden, the
    // columns of B growing 0, 2, 4, 6, 8 (the last frame exactly at the end value); then B
    // with the cursor back.
    const int32_t transitionScreen = engineState().transitionScreen;
    std::vector<Frame> wiped;
    for (const Frame& frame : frames)
        if (frame.screen == transitionScreen) wiped.push_back(frame);
    ASSERT_EQ(wiped.size(), 5u);
    for (size_t f = 0; f < wiped.size(); ++f) {
        EXPECT_EQ(wiped[f].columnsOfB, static_cast<int32_t>(2 * f)) << "frame " << f;
        EXPECT_EQ(wiped[f].cursorVisible, 0);
    }
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().screen, screenB);
    EXPECT_EQ(frames.back().columnsOfB, WIDTH);
    EXPECT_EQ(frames.back().cursorVisible, -1);
    EXPECT_EQ(outgoingImage().buffer, nullptr);
    EXPECT_EQ(transitionTween(), nullptr);
    setCursorImage(nullptr, 0, 0);
    release(cursorPicture);
}

// A kind may keep its own time instead of the engine's tween: it ends when its step says so.
int32_t stepsTaken = 0;
bool stepThreeTimes() { return ++stepsTaken == 3; }
void prepareCounting(int32_t, float) { stepsTaken = 0; }
void drawNothingNew(Image&) {}

TEST(OwnKindByHand, OwnStepEndsTheSwitchAndUnregisteredIdsEndAtOnce) {
    headless::reset();
    openWindow(WIDTH, HEIGHT, 32, 1, 0, 0);
    Engine& engine = engineState();
    engine.windowWidth = WIDTH;
    engine.windowHeight = HEIGHT;
    engine.loopStarted = -1;
    registerTransitionScreen();
    addLoggedScreen<&screenA, 'A', COLOUR_A>();
    addLoggedScreen<&screenB, 'B', COLOUR_B>();
    switchScreen(screenA, TRANSITION_NONE, 0, 0, 0);
    const int32_t counting = registerTransitionKind({prepareCounting, stepThreeTimes, drawNothingNew});
    ASSERT_GT(counting, TRANSITION_INTERLEAVED_COLUMNS);

    Event event{};
    switchScreen(screenB, counting, 0, 0, 0);
    transitionScreenUpdate(0, -1, event);
    transitionScreenUpdate(0, -1, event);
    EXPECT_EQ(engine.currentScreen, engine.transitionScreen);
    transitionScreenUpdate(0, -1, event);
    EXPECT_EQ(engine.currentScreen, screenB);

    // An id nobody registered shows the incoming picture and ends at its first step.
    switchScreen(screenA, counting + 1, 0, 0, 1.0f);
    Image window;
    transitionScreenRender(window);
    EXPECT_EQ(windowPixel(0, 0), COLOUR_A);
    transitionScreenUpdate(0, -1, event);
    EXPECT_EQ(engine.currentScreen, screenA);
}

}  // namespace
}  // namespace kst
