// Kinds of a game's own whose step does more than step: one that switches screens itself and
// then reports its end, and kinds whose tween has no values or is never started. Played by the
// headless frame loop; CTest runs every case in a process of its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kst/imaging/draw.h"
#include "kst/transition/kinds/transition.h"
#include "kst/transition/switching/switching.h"
#include "platform/headless/headless.h"

namespace kst {
namespace {

std::vector<std::string> log;
int32_t screenA = -1, screenB = -1, screenC = -1;
int32_t frame = 0;

void drawIncomingPicture(Image& target) { drawOnto(incomingImage(), target, 0, 0, 0, 0, 0, 0, BLEND_COPY); }
void prepareNothing(int32_t, float) {}

template <int32_t* index, char letter>
void addLoggedScreen() {
    *index = addScreen();
    Screen& screen = screenAt(*index);
    add(screen.onEnter, [] { log.push_back(std::string("enter ") + letter); });
    add(screen.onLeave, [](int32_t target, int32_t&) {
        log.push_back(std::string("leave ") + letter + " to " + std::to_string(target));
    });
}

// Every frame: who is current, and the game ends after 12 frames.
void countFrames(float) {
    ++frame;
    if (frame == 12) quit(-1);
}

// The step switches from B on to C, then reports the end of the A → B transition.
void (*switchFromStep)() = nullptr;
bool switchingStep() {
    if (switchFromStep) {
        void (*chain)() = switchFromStep;
        switchFromStep = nullptr;
        chain();
    }
    requestRedraw();
    return true;
}

void startAndSwitchToB(int32_t kind) {
    headless::reset();
    static int32_t ownKind = 0;
    ownKind = kind;
    add(engineState().onStart, [] {
        addLoggedScreen<&screenA, 'A'>();
        addLoggedScreen<&screenB, 'B'>();
        addLoggedScreen<&screenC, 'C'>();
        add(engineState().onFrame, countFrames);
        add(screenAt(screenA).onUpdate, [](float, int32_t, Event&) {
            if (frame == 1) switchScreen(screenB, ownKind, 0, EASE_LINEAR, 1.0f);
        });
        switchScreenNow(screenA);
    });
    ASSERT_EQ(startEngine(8, 4, 0, 0), -1);
}

struct ChainCase {
    const char* name;
    void (*chain)();
    std::vector<std::string> log;  // from the switch to B on
    int32_t framesOnTheTransitionScreen;
};

void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

class StepThatSwitchesTest : public ::testing::TestWithParam<ChainCase> {};

// The engine must not end the transition again nor hand over to B: the chained switch plays
// and C stays current; every screen entered and made current is left.
TEST_P(StepThatSwitchesTest, TheChainedSwitchIsTheOneThatHolds) {
    const ChainCase& c = GetParam();
    log.clear();
    frame = 0;
    switchFromStep = c.chain;
    static int32_t onTransition = 0;
    onTransition = 0;
    add(engineState().onFrame, [](float) {
        if (engineState().transitionPlaying != 0) ++onTransition;
    });
    const int32_t kind = registerTransitionKind({prepareNothing, switchingStep, drawIncomingPicture});
    startAndSwitchToB(kind);
    std::vector<std::string> fromB(log.begin() + 1, log.end());  // after "enter A"
    EXPECT_EQ(fromB, c.log);
    EXPECT_EQ(onTransition, c.framesOnTheTransitionScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, StepThatSwitchesTest,
    ::testing::Values(
        ChainCase{"Immediate",
                  [] { switchScreenNow(screenC); },
                  {"enter B", "leave A to 2", "enter C", "leave B to 3", "leave C to -1"},
                  1},
        // A fade of 0 seconds: it plays a frame and hands over to C.
        ChainCase{"ThroughAFade",
                  [] { switchScreen(screenC, TRANSITION_FADE, 0, EASE_LINEAR, 0.0f); },
                  {"enter B", "leave A to 2", "enter C", "leave B to 3", "leave C to -1"},
                  2}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST(StepThatSwitches, TheChainedTransitionPlaysToItsEndOnC) {
    log.clear();
    frame = 0;
    switchFromStep = [] { switchScreen(screenC, TRANSITION_FADE, 0, EASE_LINEAR, 1.0f); };
    static int32_t targetWhilePlaying = -1;
    static int32_t currentAtTheEnd = -1;
    add(engineState().onFrame, [](float) {
        if (engineState().transitionPlaying != 0) targetWhilePlaying = engineState().transitionTarget;
        currentAtTheEnd = engineState().currentScreen;
    });
    const int32_t kind = registerTransitionKind({prepareNothing, switchingStep, drawIncomingPicture});
    startAndSwitchToB(kind);
    EXPECT_EQ(targetWhilePlaying, screenC);
    // A 1-second fade on a clock that stands still plays on; the quit ends it on C.
    EXPECT_EQ(currentAtTheEnd, engineState().transitionScreen);
    EXPECT_EQ(log.back(), "leave C to -1");
}

// Kinds whose tween would never finish: no values, or never started.
void prepareNoValues(int32_t easing, float duration) {
    newKindTween(0, easing);
    startKindTween(duration);
}
void prepareNeverStarted(int32_t easing, float) { setTweenTo(newKindTween(1, easing), 10); }
void prepareWithoutTween(int32_t, float) {}

struct StuckKindCase {
    const char* name;
    void (*prepare)(int32_t, float);
};

void PrintTo(const StuckKindCase& c, std::ostream* out) { *out << c.name; }

class KindTweenThatNeverRunsTest : public ::testing::TestWithParam<StuckKindCase> {};

TEST_P(KindTweenThatNeverRunsTest, CountsAsEndedAtTheFirstStep) {
    log.clear();
    frame = 0;
    static int32_t firstFrameOnB = -1;
    firstFrameOnB = -1;
    add(engineState().onFrame, [](float) {
        if (firstFrameOnB < 0 && engineState().currentScreen == screenB) firstFrameOnB = frame;
    });
    const int32_t kind = registerTransitionKind({GetParam().prepare, stepKindTween, drawIncomingPicture});
    startAndSwitchToB(kind);
    // Switched in frame 1's update, stepped (and ended) in frame 2's: B from frame 3 on.
    EXPECT_EQ(firstFrameOnB, 2);
    EXPECT_EQ(engineState().transitionPlaying, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTweenThatNeverRunsTest,
                         ::testing::Values(StuckKindCase{"NoValues", prepareNoValues},
                                           StuckKindCase{"NeverStarted", prepareNeverStarted},
                                           StuckKindCase{"NoTween", prepareWithoutTween}),
                         [](const ::testing::TestParamInfo<StuckKindCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kst
