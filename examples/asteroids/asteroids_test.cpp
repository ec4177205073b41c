// The asteroids example as a player meets it, on the headless backend.

#include <gtest/gtest.h>

#include <cmath>

#include "game.h"
#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"

namespace {

using namespace kst::gametest;

// The runner is handed an entry without arguments, so the sound folder is bound here.
void startGame() { asteroids::run(ASTEROIDS_FOLDER "/sounds"); }

// Only the first test compares a picture with expectFrame; the others run with the default
// options.
Options withGoldens() {
    Options options;
    options.goldenFolder = ASTEROIDS_FOLDER "/goldens";
    return options;
}

// The lambda keeps a reference to the index, not its value: the step lists are built before start
// has given title, field and gameOver their numbers for this run.
auto showing(const int32_t& screen) {
    return [&screen] { return kst::engineState().currentScreen == screen && kst::engineState().transitionPlaying == 0; };
}

// Loudest sample the headless device took in its last `frames` frames.
float recentPeak(size_t frames) {
    // A frame is two samples here, so recentPeak(1600) scans the last 3200. With a shorter
    // recording the scan begins at 0, which also keeps the unsigned subtraction from wrapping
    // round.
    const std::vector<float>& out = kst::headless::audioOutput();
    float peak = 0;
    for (size_t i = out.size() > 2 * frames ? out.size() - 2 * frames : 0; i < out.size(); ++i)
        peak = std::max(peak, std::fabs(out[i]));
    return peak;
}

// The shared way in, by keyboard. The frame waited after the field appears lets firstFieldFrame
// run, without which updateField ignores fire and takes no steps.
std::vector<Step> toTheField() {
    return {
        runUntil("the title is shown", showing(asteroids::title), 120),
        // Drawn between fixed-step states before the field's step is made: it must still show.
        check("the title's rock is drawn", [] { return windowPixel(320, 170) == 0xFF4A4036; }),
        pressKey(kst::SCAN_SPACE),
        runUntil("the field is shown", showing(asteroids::field), 120),
        waitFrames(1),
        check("the one-shot handler ran and removed itself", [] {
            // start puts updateField on the field's onUpdate and enterField adds firstFieldFrame,
            // so a count of 1 means the latter is gone.
            return asteroids::state().ready && kst::screenAt(asteroids::field).onUpdate.count == 1;
        }),
    };
}

// Appends to its own copy of the first list, so the opening steps run ahead of the test's own.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Asteroids, TheFieldLooksAsItShouldAndPausesUnderADimmedOverlay) {
    kst::headless::reset();
    // Written by one step and read by a later one while run is still going, so the lambdas can
    // hold this local by reference.
    uint32_t before = 0;
    const Outcome outcome = run(startGame, toTheField() + std::vector<Step>{
        waitFrames(30),
        expectFrame("field"),
        act([&] { before = windowPixel(320, 200); }),
        pressKey(kst::SCAN_P),
        waitFrames(2),
        check("the field is dimmed", [&] {
            // Compares the lowest byte only. On the bare background that is 0x1A, 26, and the
            // pause overlay of 0x99 black covers 60 percent of it, leaving about 10.
            const uint32_t after = windowPixel(320, 200);
            return (after & 0xFF) < (before & 0xFF) && asteroids::state().paused;
        }),
        waitFrames(10),
        pressKey(kst::SCAN_P),
        waitFrames(2),
        check("unpaused", [] { return !asteroids::state().paused; }),
    }, withGoldens());
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

TEST(Asteroids, FiringAtARockBreaksItScoresAndSounds) {
    kst::headless::reset();
    // The first wave has three rocks of radius 40. Breaking one scores 20 and puts two halves in
    // its place, so 3 - 1 + 2 = 4 are left.
    const Outcome outcome = run(startGame, toTheField() + std::vector<Step>{
        act([] {
            // A rock straight ahead of the ship, standing still.
            asteroids::Rock& rock = asteroids::state().rocks.front();
            // The ship points up from 320, 240, so its bullet starts at y 226. The rock's lower
            // edge is at 160, and 66 pixels at 420 a second take about 0.16 s. Setting the
            // previous position too keeps the rock from being drawn sliding in.
            rock.body = {320, 120, 320, 120, 0, 0};
        }),
        pressKey(kst::SCAN_SPACE),
        waitFrames(2),
        check("firing sounded", [] { return asteroids::firedSounds() == 1 && recentPeak(1600) > 0.05f; }),
        runUntil("the rock is hit", [] { return asteroids::state().score == 20; }, 60),
        check("it split in two", [] { return asteroids::state().rocks.size() == 4; }),
        waitFrames(2),
        check("the hit sounded", [] { return asteroids::hitSounds() == 1 && recentPeak(1600) > 0.05f; }),
    });
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

TEST(Asteroids, LosingTheLastShipEndsTheGameAndSpaceGoesBackToTheTitle) {
    kst::headless::reset();
    const Outcome outcome = run(startGame, toTheField() + std::vector<Step>{
        act([] {
            // With one life, no invulnerability and a rock lying on the ship, the next step takes
            // lives to 0 and returns false, and updateField then switches to the game-over screen.
            asteroids::state().lives = 1;
            asteroids::state().invulnerableSeconds = 0;
            asteroids::state().rocks.front().body = {320, 240, 320, 240, 0, 0};
        }),
        runUntil("the game is over", showing(asteroids::gameOver), 120),
        pressKey(kst::SCAN_SPACE),
        runUntil("back at the title", showing(asteroids::title), 120),
        pressKey(kst::SCAN_ESCAPE),
        expectQuit(10),
    });
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

TEST(Asteroids, HeldArrowsTurnAndThrustTheShip) {
    kst::headless::reset();
    // Angle 0 points up, so a quarter turn clockwise makes thrust add to vx. Even at 105 degrees,
    // the end of the accepted range, vy is about 0.27 of vx, under the 0.3 allowed.
    const Outcome outcome = run(startGame, toTheField() + std::vector<Step>{
        holdKey(kst::SCAN_RIGHT),
        waitSeconds(0.375),  // about 90 degrees at 240 a second, give or take the frames the keys take
        releaseKey(kst::SCAN_RIGHT),
        check("turned a quarter", [] { return std::fabs(asteroids::state().angle - 95) < 10; }),
        holdKey(kst::SCAN_UP),
        waitSeconds(0.5),
        releaseKey(kst::SCAN_UP),
        check("thrust to the right", [] { return asteroids::state().ship.vx > 80 && std::fabs(asteroids::state().ship.vy) < 0.3 * asteroids::state().ship.vx; }),
    });
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

// The same game on a pad: A starts, the left stick turns, the trigger thrusts, A fires, Start pauses.
TEST(Asteroids, APadPlaysItAsTheKeysDo) {
    kst::headless::reset();
    // Does not use toTheField, which leaves the title with Space. The angle is not brought back
    // into 0 to 360, so a left turn is expected near -95, not 265.
    const Outcome outcome = run(startGame, {
        connectGamepad(),
        runUntil("the title is shown", showing(asteroids::title), 120),
        pressGamepadButton(0, kst::GAMEPAD_BUTTON_SOUTH),
        runUntil("the field is shown", showing(asteroids::field), 120),
        waitFrames(1),
        moveGamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X, -1),
        waitSeconds(0.375),
        moveGamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X, 0),
        check("turned a quarter to the left", [] { return std::fabs(asteroids::state().angle + 95) < 10; }),
        moveGamepadAxis(0, kst::GAMEPAD_AXIS_RIGHT_TRIGGER, 1),
        waitSeconds(0.5),
        moveGamepadAxis(0, kst::GAMEPAD_AXIS_RIGHT_TRIGGER, 0),
        check("thrust to the left", [] { return asteroids::state().ship.vx < -80; }),
        pressGamepadButton(0, kst::GAMEPAD_BUTTON_SOUTH),
        waitFrames(2),
        check("A fired", [] { return asteroids::firedSounds() == 1; }),
        pressGamepadButton(0, kst::GAMEPAD_BUTTON_START),
        waitFrames(2),
        check("Start paused", [] { return asteroids::state().paused; }),
    });
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

}  // namespace
