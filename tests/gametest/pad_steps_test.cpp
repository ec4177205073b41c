// The runner's gamepad steps on a small game: a ship steered by the left stick at a speed in
// pixels per second, which fires while the south button is held and counts start presses.

#include <gtest/gtest.h>

#include "kst/engine/engine.h"
#include "kst/engine/gamepad.h"
#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"

namespace kst::gametest {
namespace {

constexpr double SPEED = 100;

double shipX = 0;
int32_t startPresses = 0;
bool firing = false;

void updateShip(float elapsed, int32_t kind, Event& event) {
    shipX += SPEED * gamepadAxis(0, GAMEPAD_AXIS_LEFT_X) * elapsed;
    firing = isGamepadButtonDown(0, GAMEPAD_BUTTON_SOUTH) != 0;
    if (kind == GAMEPAD_BUTTON_DOWN && event.pad == 0 && event.padButton == GAMEPAD_BUTTON_START) ++startPresses;
}

void startShip() {
    const int32_t level = addScreen();
    add(screenAt(level).onUpdate, updateShip);
    switchScreenNow(level);
}

void startGame() {
    add(engineState().onStart, startShip);
    startEngine(64, 48, 0, 0);
}

class PadStepsTest : public ::testing::Test {
protected:
    void SetUp() override { headless::reset(); }
};

TEST_F(PadStepsTest, AStickHeldForHalfASecondMovesTheShipAndButtonsAreSeen) {
    Options options;
    options.secondsPerFrame = 0.01;
    const Outcome outcome = run(startGame,
                                {connectGamepad("Ship pad"), waitFrames(2),
                                 check("the pad is pad 0", [] { return isGamepadConnected(0) != 0; }),
                                 moveGamepadAxis(0, GAMEPAD_AXIS_LEFT_X, 1), waitSeconds(0.5),
                                 moveGamepadAxis(0, GAMEPAD_AXIS_LEFT_X, 0.05f),  // let go: within the dead zone
                                 holdGamepadButton(0, GAMEPAD_BUTTON_SOUTH), waitFrames(2),
                                 check("the ship fires", [] { return firing; }),
                                 releaseGamepadButton(0, GAMEPAD_BUTTON_SOUTH),
                                 pressGamepadButton(0, GAMEPAD_BUTTON_START), waitFrames(3),
                                 check("the ship holds its fire", [] { return !firing; })},
                                options);
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    // Taken on the frame after each move: held for the half second plus a frame either way.
    EXPECT_NEAR(shipX, 52, 0.5);
    EXPECT_EQ(startPresses, 1);
}

TEST_F(PadStepsTest, AStepOnAPadNotPluggedInFailsNamingIt) {
    const Outcome outcome = run(startGame, {connectGamepad(), disconnectGamepad(0), waitFrames(2),
                                            pressGamepadButton(0, GAMEPAD_BUTTON_SOUTH)});
    EXPECT_EQ(outcome.failure, "step 4 of 4 (press gamepad button 0 of pad 0): pad 0 is not plugged in");
}

TEST_F(PadStepsTest, ASeventeenthPadFailsTheStep) {
    std::vector<Step> steps;
    for (int32_t i = 0; i <= GAMEPAD_LIMIT; ++i) steps.push_back(connectGamepad("Pad " + std::to_string(i)));
    const Outcome outcome = run(startGame, steps);
    EXPECT_EQ(outcome.failure, "step 17 of 17 (connect the gamepad Pad 16): every gamepad number is taken");
}

}  // namespace
}  // namespace kst::gametest
