// The gamepad example on the headless backend: the stick steers the sprite at its speed, the
// d-pad does when the stick rests, the south button flashes it and rumbles the pad.

#include <gtest/gtest.h>

#include "gamepad_sprite.h"
#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"

namespace {

using namespace kst::gametest;

class GamepadSpriteTest : public ::testing::Test {
protected:
    void SetUp() override { kst::headless::reset(); }
};

TEST_F(GamepadSpriteTest, TheStickSteersTheDpadStepsAndSouthFlashes) {
    Options options;
    options.secondsPerFrame = 0.01;
    static double startX = 0, startY = 0, afterStickX = 0, afterStickY = 0;
    const Outcome outcome = run(gamepad_sprite::runGamepadSprite,
                                {connectGamepad("Example pad"), waitFrames(2), act([] {
                                     startX = gamepad_sprite::sprite().x;
                                     startY = gamepad_sprite::sprite().y;
                                 }),
                                 moveGamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X, 1), waitSeconds(0.5),
                                 moveGamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X, 0), waitFrames(2), act([] {
                                     afterStickX = gamepad_sprite::sprite().x;
                                     afterStickY = gamepad_sprite::sprite().y;
                                 }),
                                 holdGamepadButton(0, kst::GAMEPAD_BUTTON_DPAD_UP), waitSeconds(0.25),
                                 releaseGamepadButton(0, kst::GAMEPAD_BUTTON_DPAD_UP), waitFrames(2),
                                 pressGamepadButton(0, kst::GAMEPAD_BUTTON_SOUTH), waitFrames(2),
                                 check("the sprite flashes", [] { return gamepad_sprite::sprite().flash > 0; })},
                                options);
    ASSERT_TRUE(outcome.passed) << outcome.failure;
    // Full right for the half second and a frame either way: 240 px/s.
    EXPECT_NEAR(afterStickX - startX, 240 * 0.52, 1);
    EXPECT_EQ(afterStickY, startY);
    EXPECT_NEAR(afterStickY - gamepad_sprite::sprite().y, 240 * 0.27, 1);
    EXPECT_GT(kst::headless::lastRumble(0).seconds, 0);
}

}  // namespace
