// Switches as games make them, through the frame loop of the headless backend: screens that
// forward at once from their handlers, durations from bad data, pictures that cannot be made,
// quitting and cursor calls while a transition plays. Each scenario runs in a process of its
// own (the loop runs once per program) and is judged by what the screens saw, which screen
// ends current, the cursor setting, and that nothing is left running or piling up.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "kst/transition/kinds/transition.h"
#include "kst/transition/switching/switching.h"
#include "platform/headless/headless.h"

namespace kst {
namespace {

constexpr double TICK = 0.0078125;  // each frame's 1 ms sleep moves the headless clock one tick
constexpr float SHORT = static_cast<float>(4 * TICK);
constexpr float LONG = static_cast<float>(64 * TICK);
constexpr int32_t FRAME_LIMIT = 2000;  // far more than any scenario takes: past it, the engine is stuck
constexpr int32_t FADE = TRANSITION_FADE, NOW = TRANSITION_NONE;
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

// Where a screen forwards from: its onEnter, its onLeave towards a screen, its onLeave when
// the program quits, or its render of the incoming picture.
enum class From { ENTER, LEAVE, QUITTING, RENDER };

struct Forward {
    char from, to;
    int32_t kind;
    From where = From::ENTER;
};

// A switch the game makes from the update of the screen it has come to rest on; once they are
// all made, the game quits (forced).
struct Step {
    char to;
    int32_t kind;
    float duration = SHORT;
};

enum class DuringTransition { NOTHING, CLOSE_WINDOW, HIDE_CURSOR, SHOW_CURSOR };

struct Scenario {
    const char* name;
    Step first;  // made from onStart
    std::vector<Forward> forwards;
    std::vector<Step> steps;
    std::vector<std::string> seen;  // what the screens and the quit lists saw, in order
    char endsOn;
    char vetoer = 0;                // this screen vetoes every switch away from it
    int32_t vetoedQuits = 0;        // onQuitRequest vetoes this many quits
    bool picturesFail = false;      // the transition pictures cannot be allocated
    DuringTransition during = DuringTransition::NOTHING;  // done on a transition's third frame
    bool cursorShownAtStart = true;
    std::vector<int32_t> transitionFrames{};  // frames each transition stayed, checked when given
};

const Scenario* scenario = nullptr;
std::vector<std::string> seen;
std::vector<int32_t> transitionFrames;
int32_t framesOnTransition = 0;
size_t nextStep = 0;
bool arrived = false;       // the current screen has had its first update since its last onEnter
bool gameSwitching = false;  // inside a switch made by the game's own code (not a handler)
int32_t frames = 0;
int32_t quitsVetoed = 0;

struct EndState {
    int32_t current = -2, cursorVisible = 0, activeTweens = -1, queuedEvents = -1;
    bool systemPointerVisible = false, picturesReleased = false;
} end;

int32_t indexOf(char letter) { return letter - 'A' + 1; }  // the transition screen holds 0
char letterOf(int32_t index) { return static_cast<char>('A' + index - 1); }
std::string name(char letter) { return std::string(1, letter); }

void makeSwitch(char to, int32_t kind, float duration) {
    switchScreen(indexOf(to), kind, DIRECTION_LEFT, EASE_LINEAR, duration);
}

void forwardFrom(char letter, From where) {
    for (const Forward& forward : scenario->forwards) {
        if (forward.from == letter && forward.where == where) makeSwitch(forward.to, forward.kind, SHORT);
    }
}

template <char Letter>
void entered() {
    seen.push_back("enter " + name(Letter));
    arrived = false;
    forwardFrom(Letter, From::ENTER);
}

template <char Letter>
void left(int32_t target, int32_t& veto) {
    seen.push_back("leave " + name(Letter) + ">" + (target < 0 ? "-" : name(letterOf(target))));
    if (target < 0) {
        forwardFrom(Letter, From::QUITTING);
        return;
    }
    if (scenario->vetoer == Letter) veto = -1;
    forwardFrom(Letter, From::LEAVE);
}

template <char Letter>
void rendered(Image& target) {
    if (!target.buffer) {
        // The window is drawn by the loop's render step, never from inside a switch.
        if (gameSwitching) seen.push_back("render " + name(Letter) + " window");
        return;
    }
    const bool incoming = target == incomingImage();
    seen.push_back("render " + name(Letter) + (incoming ? " in" : " out"));
    if (incoming) forwardFrom(Letter, From::RENDER);
}

void countFrame() {
    if (++frames == FRAME_LIMIT) {
        seen.push_back("stuck");
        quit(-1);
    }
}

template <char Letter>
void updated(float, int32_t, Event&) {
    countFrame();
    if (!arrived) {
        seen.push_back("at " + name(Letter));
        arrived = true;
        transitionFrames.push_back(framesOnTransition);
        framesOnTransition = 0;
    }
    if (engineState().running == 0 || nextStep > scenario->steps.size()) return;
    if (nextStep == scenario->steps.size()) {
        ++nextStep;
        quit(-1);
        return;
    }
    const Step& step = scenario->steps[nextStep++];
    gameSwitching = true;
    makeSwitch(step.to, step.kind, step.duration);
    gameSwitching = false;
}

void transitionFrame(float, int32_t, Event&) {
    countFrame();
    if (++framesOnTransition != 3) return;
    Event close{};
    close.kind = CLOSE_REQUEST;
    switch (scenario->during) {
        case DuringTransition::CLOSE_WINDOW: headless::queueEvent(close); break;
        case DuringTransition::HIDE_CURSOR: hideCursor(); break;
        case DuringTransition::SHOW_CURSOR: showCursor(); break;
        case DuringTransition::NOTHING: break;
    }
}

template <char Letter>
void addScreenFor() {
    const int32_t index = addScreen();
    ASSERT_EQ(index, indexOf(Letter));
    Screen& screen = screenAt(index);
    add(screen.onEnter, entered<Letter>);
    add(screen.onLeave, left<Letter>);
    add(screen.onRender, rendered<Letter>);
    add(screen.onUpdate, updated<Letter>);
}

void recordEnd() {
    seen.push_back("quit");
    const Engine& engine = engineState();
    end.current = engine.currentScreen;
    end.cursorVisible = engine.cursorVisible;
    end.systemPointerVisible = headless::systemPointerVisible();
    end.activeTweens = activeTweens().count;
    end.picturesReleased = !outgoingImage().buffer && !incomingImage().buffer;
    end.queuedEvents = headless::queuedEventCount();
}

void startScenario() {
    Engine& engine = engineState();
    addScreenFor<'A'>();
    addScreenFor<'B'>();
    addScreenFor<'C'>();
    add(screenAt(engine.transitionScreen).onUpdate, transitionFrame);
    add(engine.onQuitRequest, [](int32_t& veto) {
        seen.push_back("quit asked");
        if (quitsVetoed < scenario->vetoedQuits) veto = -1, ++quitsVetoed;
    });
    add(engine.onQuit, recordEnd);
    add(engine.onLoopStart, [] { gameSwitching = false; });  // the first switch runs the loop
    if (scenario->cursorShownAtStart) showCursor();
    // Pictures of this width do not fit any buffer: allocating them fails.
    if (scenario->picturesFail) engine.windowWidth = 50'000'000;
    gameSwitching = true;
    makeSwitch(scenario->first.to, scenario->first.kind, scenario->first.duration);
    gameSwitching = false;
}

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class SwitchSequence : public ::testing::TestWithParam<Scenario> {};

TEST_P(SwitchSequence, ScreensSeeEveryCallInOrderAndTheEngineEndsSettled) {
    scenario = &GetParam();
    headless::reset();
    headless::setSleepScale(TICK);
    headless::placePointer(20, 20);
    add(engineState().onStart, startScenario);
    ASSERT_EQ(startEngine(64, 48, 0, 4), -1);

    EXPECT_EQ(seen, scenario->seen);
    EXPECT_EQ(end.current, indexOf(scenario->endsOn)) << "ends on " << letterOf(end.current);
    const int32_t cursorAtStart = scenario->cursorShownAtStart ? -1 : 0;
    EXPECT_EQ(end.cursorVisible, cursorAtStart);
    EXPECT_EQ(end.systemPointerVisible, scenario->cursorShownAtStart);  // no cursor picture: the pointer
    EXPECT_EQ(end.activeTweens, 0);
    if (!scenario->vetoer) {
        EXPECT_TRUE(end.picturesReleased);  // a veto leaves them filled
    }
    EXPECT_LT(end.queuedEvents, 16);  // a few nudges at most: nothing piles up in the queue
    if (!scenario->transitionFrames.empty()) {
        EXPECT_EQ(transitionFrames, scenario->transitionFrames);
    }
}

using Seen = std::vector<std::string>;

// The first switch and each step's switch leave from a screen at rest; "at X" is a screen's
// first update after it was entered (or after a veto kept it).
const Scenario SCENARIOS[] = {
    {"SplashForwardsFromTheFirstSwitchAndIsReturnedTo", {'A', FADE}, {{'A', 'B', FADE}}, {{'A', FADE}},
     Seen{"enter A", "render A in", "enter B", "render A out", "leave A>B", "render B in", "at B",
          "enter A", "render B out", "leave B>A", "render A in", "enter B", "render A out", "leave A>B", "render B in",
          "at B", "quit asked", "leave B>-", "quit"},
     'B'},
    {"SplashForwardsAtOnceWithoutTransitions", {'A', NOW}, {{'A', 'B', NOW}}, {{'A', NOW}},
     Seen{"enter A", "enter B", "leave A>B", "at B", "enter A", "leave B>A", "enter B", "leave A>B", "at B",
          "quit asked", "leave B>-", "quit"},
     'B'},
    {"ImmediateSwitchForwardsWithATransition", {'A', NOW}, {{'A', 'B', FADE}}, {},
     Seen{"enter A", "enter B", "render A out", "leave A>B", "render B in", "at B", "quit asked", "leave B>-", "quit"},
     'B'},
    {"TransitionForwardsAtOnce", {'A', NOW}, {{'B', 'C', NOW}}, {{'B', FADE}},
     Seen{"enter A", "at A", "enter B", "render A out", "leave A>B", "render B in", "enter C", "leave B>C", "at C",
          "quit asked", "leave C>-", "quit"},
     'C'},
    {"ForwardingTwiceInARow", {'A', FADE}, {{'A', 'B', FADE}, {'B', 'C', FADE}}, {},
     Seen{"enter A", "render A in", "enter B", "render A out", "leave A>B", "render B in", "enter C", "render B out",
          "leave B>C", "render C in", "at C", "quit asked", "leave C>-", "quit"},
     'C'},
    {"ForwardingBackToTheScreenBeingLeft", {'A', NOW}, {{'B', 'A', FADE}}, {{'B', FADE}},
     Seen{"enter A", "at A", "enter B", "render A out", "leave A>B", "render B in", "enter A", "render B out",
          "leave B>A", "render A in", "at A", "quit asked", "leave A>-", "quit"},
     'A'},
    {"ForwardFromTheOnLeaveOfTheScreenLeft", {'A', NOW}, {{'A', 'C', FADE, From::LEAVE}}, {{'B', FADE}},
     Seen{"enter A", "at A", "enter B", "render A out", "leave A>B", "render B in", "enter C", "render B out",
          "leave B>C", "render C in", "at C", "quit asked", "leave C>-", "quit"},
     'C'},
    {"ForwardFromTheIncomingRender", {'A', NOW}, {{'B', 'C', NOW, From::RENDER}}, {{'B', FADE}},
     Seen{"enter A", "at A", "enter B", "render A out", "leave A>B", "render B in", "enter C", "leave B>C", "at C",
          "quit asked", "leave C>-", "quit"},
     'C'},
    {"SwitchFromTheOnLeaveOfAQuitIsDropped", {'A', NOW}, {{'A', 'B', FADE, From::QUITTING}}, {},
     Seen{"enter A", "at A", "quit asked", "leave A>-", "quit"}, 'A'},
    {"VetoedTransitionDropsTheForward", {'A', NOW}, {{'B', 'C', FADE}}, {{'B', FADE}},
     Seen{"enter A", "at A", "enter B", "render A out", "leave A>B", "at A", "quit asked", "leave A>-", "quit"},
     'A', 'A'},
    {"VetoedImmediateSwitchDropsTheForward", {'A', NOW}, {{'B', 'C', NOW}}, {{'B', NOW}},
     Seen{"enter A", "at A", "enter B", "leave A>B", "at A", "quit asked", "leave A>-", "quit"}, 'A', 'A'},
    {"PicturesThatCannotBeMadeSwitchAtOnce", {'A', FADE}, {}, {{'B', FADE}},
     Seen{"enter A", "at A", "enter B", "leave A>B", "at B", "quit asked", "leave B>-", "quit"}, 'B', 0, 0,
     true},
    {"QuitDuringATransitionEndsItAndTellsTheTarget", {'A', NOW}, {}, {{'B', FADE, LONG}},
     Seen{"enter A", "at A", "enter B", "render A out", "leave A>B", "render B in", "quit asked", "leave B>-", "quit",
          "at B"},
     'B', 0, 0, false, DuringTransition::CLOSE_WINDOW},
    {"VetoedQuitDuringATransitionLetsItPlay", {'A', NOW}, {}, {{'B', FADE, LONG}},
     Seen{"enter A", "at A", "enter B", "render A out", "leave A>B", "render B in", "quit asked", "at B", "quit asked",
          "leave B>-", "quit"},
     'B', 0, 1, false, DuringTransition::CLOSE_WINDOW},
    {"CursorHiddenDuringATransitionComesBackShown", {'A', NOW}, {}, {{'B', FADE}},
     Seen{"enter A", "at A", "enter B", "render A out", "leave A>B", "render B in", "at B", "quit asked", "leave B>-",
          "quit"},
     'B', 0, 0, false, DuringTransition::HIDE_CURSOR, true},
    {"CursorShownDuringATransitionComesBackHidden", {'A', NOW}, {}, {{'B', FADE}},
     Seen{"enter A", "at A", "enter B", "render A out", "leave A>B", "render B in", "at B", "quit asked", "leave B>-",
          "quit"},
     'B', 0, 0, false, DuringTransition::SHOW_CURSOR, false},
};

// A duration the game computed from bad data counts as 0: the transition's first step ends it,
// exactly as with 0 (its tween finished in the update that made the switch).
const Seen FADE_TO_B{"enter A", "at A", "enter B", "render A out", "leave A>B", "render B in", "at B",
                      "quit asked", "leave B>-", "quit"};
const Scenario DURATIONS[] = {
    {"DurationZero", {'A', NOW}, {}, {{'B', FADE, 0.0f}}, FADE_TO_B, 'B', 0, 0, false, DuringTransition::NOTHING, true, {0, 1}},
    {"DurationNotANumber", {'A', NOW}, {}, {{'B', FADE, NOT_A_NUMBER}}, FADE_TO_B, 'B', 0, 0, false, DuringTransition::NOTHING, true, {0, 1}},
    {"DurationInfinite", {'A', NOW}, {}, {{'B', FADE, INFINITE}}, FADE_TO_B, 'B', 0, 0, false, DuringTransition::NOTHING, true, {0, 1}},
    {"DurationMinusInfinite", {'A', NOW}, {}, {{'B', FADE, -INFINITE}}, FADE_TO_B, 'B', 0, 0, false, DuringTransition::NOTHING, true, {0, 1}},
    {"DurationNegative", {'A', NOW}, {}, {{'B', FADE, -1.0f}}, FADE_TO_B, 'B', 0, 0, false, DuringTransition::NOTHING, true, {0, 1}},
};

std::string scenarioName(const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Forwards, SwitchSequence, ::testing::ValuesIn(SCENARIOS), scenarioName);
INSTANTIATE_TEST_SUITE_P(Durations, SwitchSequence, ::testing::ValuesIn(DURATIONS), scenarioName);

}  // namespace
}  // namespace kst
