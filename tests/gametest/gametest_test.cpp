// The test runner on a small game: a player moved by the arrow keys at a speed in pixels per
// second, and the runner's own failures, each with the text a test shows.

#include <gtest/gtest.h>

#include <cmath>

#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"

namespace kst::gametest {
namespace {

// With the 0.01 s frames some tests set, one update with the right arrow down moves the player 100
// * 0.01 = 1 pixel, so playerX then counts the updates that saw the key.
constexpr double SPEED = 100;  // pixels per second
constexpr uint32_t FLOOR = 0xFF102030;

// Set by startLevel during a run and read by steps while it goes on; until then it is -1 and names
// no screen. Neither this nor playerX is put back by SetUp, so a test that expects the player at 0
// needs a process of its own.
int32_t level = -1;
double playerX = 0;

// Polls the held state of the keys and ignores the event, so a held arrow moves the player on each
// update, by a distance scaled by the elapsed time.
void updateLevel(float elapsed, int32_t, Event&) {
    if (isKeyDown(SCAN_RIGHT) != 0) playerX += SPEED * elapsed;
    if (isKeyDown(SCAN_ESCAPE) != 0) quit(0);
}

// The box's corners are inclusive: 0 to 63 by 0 to 47 covers the whole 64 × 48 window.
void renderLevel(Image& target) { drawBox(target.buffer, 0, 0, 63, 47, FLOOR, 1); }

// The handlers go on the screen before the switch, so they are in place when it becomes current.
// The switch is also what lets frames run: a start-up without one fails the run.
void startLevel() {
    level = addScreen();
    add(screenAt(level).onUpdate, updateLevel);
    add(screenAt(level).onRender, renderLevel);
    requestRedraw();
    switchScreenNow(level);
}

// What the game's main does.
void startGame() {
    add(engineState().onStart, startLevel);
    startEngine(64, 48, 0, 0);
}

// Each test starts from a reset headless platform, so keys and window state do not carry over.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
};

TEST_F(GameTest, HoldingAKeyForHalfASecondMovesThePlayerFiftyPixels) {
    Options options;
    options.secondsPerFrame = 0.01;
    const Outcome outcome = run(startGame,
                                {holdKey(SCAN_RIGHT), waitSeconds(0.5), releaseKey(SCAN_RIGHT), waitFrames(3),
                                 check("the floor is drawn", [] { return windowPixel(10, 10) == FLOOR; })},
                                options);
    // Passing comes first: it shows that all the steps ran, without which the distance below would
    // mean little.
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    // The key is taken on the frame after the hold and let go on the frame after the release:
    // held for the half second plus one frame's time either way.
    EXPECT_NEAR(playerX, 52, 0.5);
}

// The budget counts from the step's own start, after the two waited frames, which gives 2 + 30
// frames. The last check would fail too, so naming step 2 shows that the run stops at the first
// failure.
TEST_F(GameTest, AConditionThatNeverHoldsFailsWithItsDescriptionWithinItsBudget) {
    const Outcome outcome =
        run(startGame, {waitFrames(2), runUntil("the player reaches the exit", [] { return false; }, 30),
                        check("never reached", [] { return false; })});
    EXPECT_FALSE(outcome.passed);
    EXPECT_EQ(outcome.failure,
              "step 2 of 3 (run until the player reaches the exit): not true within 30 frames");
    EXPECT_EQ(outcome.frames, 2 + 30);
}

// The first check passes and still counts as a step, so the failing one is number 4 of 4.
TEST_F(GameTest, AFailedCheckNamesItsStep) {
    const Outcome outcome = run(startGame, {check("the player is at the start", [] { return playerX == 0; }),
                                            pressKey(SCAN_RIGHT), waitFrames(3),
                                            check("the player still stands", [] { return playerX == 0; })});
    EXPECT_EQ(outcome.failure, "step 4 of 4 (check the player still stands): false");
}

TEST_F(GameTest, TheFrameLimitStopsARunThatGoesOnWithoutEnd) {
    Options options;
    options.secondsPerFrame = 0;  // the clock stands still, so the wait never ends
    options.frameLimit = 50;
    const Outcome outcome = run(startGame, {waitSeconds(1)}, options);
    EXPECT_EQ(outcome.failure, "step 1 of 1 (wait 1.000000 seconds): still running after 50 frames");
    EXPECT_EQ(outcome.frames, 50);
}

// updateLevel calls quit as soon as it sees Escape held, early in the wait. Fewer than 10 frames
// shows that the run ended there and did not sit out the 100.
TEST_F(GameTest, AGameThatQuitsBeforeTheLastStepFailsTheRun) {
    const Outcome quitting = run(startGame, {holdKey(SCAN_ESCAPE), waitFrames(100)});
    EXPECT_EQ(quitting.failure, "the game quit during step 2 of 2 (wait 100 frames)");
    EXPECT_LT(quitting.frames, 10);
}

TEST_F(GameTest, ExpectQuitPassesWhenTheGameQuits) {
    const Outcome outcome = run(startGame, {closeWindow(), expectQuit(10)});
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

// The engine starts here but has no onStart handler, so nothing calls switchScreenNow. The text
// differs from the "no window" ones, where startEngine failed or was not called.
TEST_F(GameTest, AStartUpWithoutAFirstSwitchRunsNoFrame) {
    const Outcome outcome = run([] { startEngine(64, 48, 0, 0); }, {waitFrames(1)});
    EXPECT_EQ(outcome.failure, "no frame ran: the game's start-up made no first switch");
}

TEST_F(GameTest, ASecondRunInOneProcessSaysTheEngineRunsOncePerProcess) {
    // An ASSERT, because the second run's refusal shows nothing unless the first one really ran.
    // Stderr is captured only after it, so the text examined is the second run's alone.
    ASSERT_TRUE(run(startGame, {waitFrames(1)}).passed);
    ::testing::internal::CaptureStderr();
    const Outcome second = run(startGame, {waitFrames(1)});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(second.passed);
    EXPECT_NE(second.failure.find("runs once per process"), std::string::npos) << second.failure;
    EXPECT_NE(said.find("runs once per process"), std::string::npos) << said;
    // gtest_discover_tests registers each test with CTest separately, which gives each its own
    // process; the message must point there.
    EXPECT_NE(said.find("gtest_discover_tests"), std::string::npos) << said;
}

}  // namespace
}  // namespace kst::gametest

namespace kst::gametest {
namespace {

// Steps that change handler lists: the current screen's update (which used to carry the
// runner's own hook), the engine's per-frame list (which carries it now) and another screen's.
int32_t countedFrames = 0;
// Both handlers raise the same counter, so one check serves both lists. They are named functions
// because attach and detach must pass the same one.
void countFrame(float, int32_t, Event&) { ++countedFrames; }
void countFrameOfEngine(float) { ++countedFrames; }

struct ListStepCase {
    const char* name;
    std::function<void()> attach;
    std::function<void()> detach;
};

// Without this GoogleTest would print a failing case as raw bytes.
void PrintTo(const ListStepCase& c, std::ostream* out) { *out << c.name; }

class StepsChangingListsTest : public ::testing::TestWithParam<ListStepCase> {
protected:
    void SetUp() override {
        headless::reset();
        countedFrames = 0;
    }
};

TEST_P(StepsChangingListsTest, AttachRunDetachAndTheRunEnds) {
    const ListStepCase& c = GetParam();
    // The handler must run on each of the five waited frames, with up to two more for the frames
    // on which it is attached and detached. A detach that did nothing would let it run through the
    // last three as well, 5 + 3 = 8 or more, which the limit of 7 catches.
    const Outcome outcome =
        run(startGame, {act(c.attach), waitFrames(5), act(c.detach), waitFrames(3),
                        check("the handler ran on the frames between", [] { return countedFrames >= 5; })});
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    const int32_t counted = countedFrames;
    EXPECT_LE(counted, 7);
}

// The lambdas read level when the step runs, after startLevel has set it; a value taken while the
// cases are built would still be -1.
INSTANTIATE_TEST_SUITE_P(
    Lists, StepsChangingListsTest,
    ::testing::Values(
        ListStepCase{"CurrentScreensUpdate", [] { add(screenAt(level).onUpdate, countFrame); },
                     [] { remove(screenAt(level).onUpdate, countFrame); }},
        ListStepCase{"EnginesFrameList", [] { add(engineState().onFrame, countFrameOfEngine); },
                     [] { remove(engineState().onFrame, countFrameOfEngine); }}),
    [](const ::testing::TestParamInfo<ListStepCase>& info) { return std::string(info.param.name); });

// The frame limit of 40 lies below the condition's own budget of 1000, so the text must be the
// limit's and not "not true within 1000 frames".
TEST_F(GameTest, AStepThatHangsOnAConditionIsEndedByTheFrameLimit) {
    Options options;
    options.frameLimit = 40;
    const Outcome outcome = run(startGame, {act([] { add(screenAt(level).onUpdate, countFrame); }),
                                            runUntil("never", [] { return false; }, 1000)},
                                options);
    EXPECT_EQ(outcome.failure, "step 2 of 2 (run until never): still running after 40 frames");
    EXPECT_EQ(outcome.frames, 40);
}

// A level made by a step and switched to at once: the runner follows it there.
int32_t madeLevel = -1;
TEST_F(GameTest, AStepThatAddsAScreenAndSwitchesToItGoesOn) {
    Options options;
    options.frameLimit = 100;
    const Outcome outcome =
        run(startGame,
            {act([] {
                 madeLevel = addScreen();
                 add(screenAt(madeLevel).onUpdate, countFrame);
                 switchScreenNow(madeLevel);
             }),
             waitFrames(3), check("the made level is current", [] { return engineState().currentScreen == madeLevel; })},
            options);
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    // Far below the limit of 100, so the steps went on straight after the switch and did not stall
    // on the old screen.
    EXPECT_LT(outcome.frames, 10);
}

// The quit comes from inside the step, and the failure must name that step, not the wait after it.
TEST_F(GameTest, AStepThatQuitsIsTheStepNamed) {
    const Outcome outcome = run(startGame, {waitFrames(1), act([] { quit(-1); }), waitFrames(5)});
    EXPECT_EQ(outcome.failure, "the game quit during step 2 of 3 (act)");
}

// A start-up that leaves the run without a frame, and the exact text the run must give for it.
struct NoRunCase {
    const char* name;
    std::function<void()> startUp;
    const char* failure;
};

void PrintTo(const NoRunCase& c, std::ostream* out) { *out << c.name; }

class RunsWithoutFramesTest : public ::testing::TestWithParam<NoRunCase> {};

// The run after one whose engine never started runs in full.
TEST_P(RunsWithoutFramesTest, EachSaysWhyAndTheNextRunGoesAhead) {
    headless::reset();
    const NoRunCase& c = GetParam();
    const Outcome first = run(c.startUp, {waitFrames(1)});
    EXPECT_FALSE(first.passed);
    EXPECT_EQ(first.failure, c.failure);
    // Brings the window back after the case that made it unavailable; without it the second run
    // could not open one either.
    headless::reset();
    Options options;
    options.frameLimit = 100;
    const Outcome second = run(startGame, {waitFrames(3)}, options);
    EXPECT_TRUE(second.passed) << second.failure;
    // Exactly the three waited frames: nothing is left over from the failed run.
    EXPECT_EQ(second.frames, 3);
}

INSTANTIATE_TEST_SUITE_P(
    StartUps, RunsWithoutFramesTest,
    ::testing::Values(NoRunCase{"WindowUnavailable",
                                [] {
                                    headless::setWindowAvailable(false);
                                    startGame();
                                },
                                "no window: startEngine could not open the window"},
                      NoRunCase{"NoStartEngine", [] {}, "no window: the game's start-up never called startEngine"}),
    [](const ::testing::TestParamInfo<NoRunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kst::gametest
