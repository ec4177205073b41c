// Gamepads read by number through the frame loop, on pads the headless backend plugs in.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "kst/engine/engine.h"
#include "kst/engine/gamepad.h"
#include "platform/headless/headless.h"

namespace {

// Each frame runs the next action after the screen's update (nothing once they run out), and
// the screen notes the kinds it was given.
std::vector<std::function<void()>> actions;
// Only ever counts up, and neither SetUp nor runActions puts it back, so one process has room for
// one runActions call.
size_t nextAction = 0;
std::vector<kst::Event> seen;

void update(float, int32_t kind, kst::Event& event) {
    // The range test leans on the gamepad kinds being numbered in one run. It also drops -1, the
    // kind of a frame that took no event. The event is copied, so the cases can read it after the
    // loop has ended.
    if (kind >= kst::GAMEPAD_CONNECTED && kind <= kst::GAMEPAD_AXIS) seen.push_back(event);
}

void afterFrame(float) {
    // Quitting waits for the frame after the last action, so n actions take n + 1 frames and the
    // first event queued by the last action still reaches the screen. The -1 is what runActions
    // expects back from startEngine.
    if (nextAction == actions.size()) {
        kst::quit(-1);
        return;
    }
    actions[nextAction++]();
}

// Runs inside startEngine by way of onStart. The screen gets its update handler before it is
// switched to, so the first frame is already noted.
void start() {
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onUpdate, update);
    kst::add(kst::engineState().onFrame, afterFrame);
    kst::switchScreenNow(screen);
}

// Runs the actions one frame apart; the frame after each takes its first event.
void runActions(std::vector<std::function<void()>> list) {
    // The list moves into the file's own vector because afterFrame is a plain function and has no
    // other way to reach it.
    actions = std::move(list);
    kst::add(kst::engineState().onStart, start);
    // startEngine comes back only after the quit, so the checks that follow a runActions call see
    // the finished session. A failed ASSERT here returns from this helper only; the calling test
    // goes on to its own checks.
    ASSERT_EQ(kst::startEngine(64, 48, 0, 0), -1);
}

// Frames for the queued events to reach the loop, one a frame.
std::function<void()> nothing() {
    return [] {};
}

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override { kst::headless::reset(); }
};

TEST_F(GamepadTest, PadsAreNumberedInConnectOrderAndAReconnectedPadGetsItsNumberBack) {
    std::vector<int32_t> numbers;
    // The actions capture nothing, so what they write to has to be static. The pointer leads to a
    // local vector that outlives the loop, since runActions returns before the test does.
    static std::vector<int32_t>* given = &numbers;
    static std::vector<int32_t> connectedAfter;
    runActions({
        [] { given->push_back(kst::headless::connectGamepad("Pad A")); },
        [] { given->push_back(kst::headless::connectGamepad("Pad B")); },
        nothing(),
        [] {
            // Both connections have been taken by now, one in each of the two frames before the
            // last. The answers are -1 for yes and 0 for no, which gives 2, -1, -1.
            connectedAfter = {kst::gamepadCount(), kst::isGamepadConnected(0), kst::isGamepadConnected(1)};
            kst::headless::disconnectGamepad(0);
        },
        nothing(),
        [] {
            connectedAfter.push_back(kst::isGamepadConnected(0));
            connectedAfter.push_back(kst::gamepadCount());  // the number stays given out
            // Number 0 is free of a pad at this point, yet Pad C gets 2: a number once given out
            // is kept for the pad that had it. Pad A, plugged in next, gets 0 again.
            given->push_back(kst::headless::connectGamepad("Pad C"));
            given->push_back(kst::headless::connectGamepad("Pad A"));
        },
        nothing(), nothing(),
    });
    EXPECT_EQ(numbers, (std::vector<int32_t>{0, 1, 2, 0}));
    EXPECT_EQ(connectedAfter, (std::vector<int32_t>{2, -1, -1, 0, 2}));
    // Three pads have been seen, so the count is 3; Pad A's return adds none.
    EXPECT_EQ(kst::gamepadCount(), 3);
    EXPECT_EQ(kst::isGamepadConnected(0), -1);
    EXPECT_EQ(kst::gamepadName(0), "Pad A");
    EXPECT_EQ(kst::gamepadName(2), "Pad C");
    // 3 is the first number not given out, and its name is empty.
    EXPECT_EQ(kst::gamepadName(3), "");
    std::vector<std::pair<int32_t, int32_t>> kinds;
    for (const kst::Event& e : seen) kinds.emplace_back(e.kind, e.pad);
    EXPECT_EQ(kinds, (std::vector<std::pair<int32_t, int32_t>>{{kst::GAMEPAD_CONNECTED, 0},
                                                               {kst::GAMEPAD_CONNECTED, 1},
                                                               {kst::GAMEPAD_DISCONNECTED, 0},
                                                               {kst::GAMEPAD_CONNECTED, 2},
                                                               {kst::GAMEPAD_CONNECTED, 0}}));
}

TEST_F(GamepadTest, ButtonsAndAxesReachTheScreenAndAreHeld) {
    static std::vector<float> readings;
    runActions({
        [] { kst::headless::connectGamepad("Pad"); },
        [] {
            // These four calls queue three events. The next two frames and the one before the
            // reading action take them one by one, so removing a nothing() would read the trigger
            // too early.
            kst::headless::setGamepadButton(0, kst::GAMEPAD_BUTTON_SOUTH, true);
            kst::headless::setGamepadButton(0, kst::GAMEPAD_BUTTON_SOUTH, true);  // no second press
            kst::headless::setGamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X, -1.0f);
            // The travel beyond the dead zone is stretched to the whole range: (0.575 - 0.15) / (1
            // - 0.15) = 0.425 / 0.85 = 0.5.
            kst::headless::setGamepadAxis(0, kst::GAMEPAD_AXIS_RIGHT_TRIGGER, 0.575f);
        },
        nothing(), nothing(),
        [] {
            // The yes or no answers are cast to float so that they share one list with the axis
            // values.
            readings = {static_cast<float>(kst::isGamepadButtonDown(0, kst::GAMEPAD_BUTTON_SOUTH)),
                        static_cast<float>(kst::isGamepadButtonDown(0, kst::GAMEPAD_BUTTON_EAST)),
                        kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X),
                        kst::gamepadAxis(0, kst::GAMEPAD_AXIS_RIGHT_TRIGGER),
                        kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_Y)};
            // Let go only after the readings are taken, so they still see the button held.
            kst::headless::setGamepadButton(0, kst::GAMEPAD_BUTTON_SOUTH, false);
        },
        nothing(),
    });
    // The trigger at 0.575 is half its travel beyond the default dead zone of 0.15.
    const std::vector<float> expected = {-1, 0, -1, 0.5f, 0};
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the
    // expected size.
    ASSERT_EQ(readings.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(readings[i], expected[i], 1e-6f) << "reading " << i;
    EXPECT_EQ(kst::isGamepadButtonDown(0, kst::GAMEPAD_BUTTON_SOUTH), 0);
    std::vector<int32_t> kinds;
    for (const kst::Event& e : seen) kinds.push_back(e.kind);
    // Exactly one GAMEPAD_BUTTON_DOWN: the repeated press queued nothing.
    EXPECT_EQ(kinds, (std::vector<int32_t>{kst::GAMEPAD_CONNECTED, kst::GAMEPAD_BUTTON_DOWN, kst::GAMEPAD_AXIS,
                                           kst::GAMEPAD_AXIS, kst::GAMEPAD_BUTTON_UP}));
    EXPECT_EQ(seen[1].padButton, kst::GAMEPAD_BUTTON_SOUTH);
    EXPECT_EQ(seen[2].padAxis, kst::GAMEPAD_AXIS_LEFT_X);
    EXPECT_EQ(seen[2].axisValue, -1.0f);
}

// A stick resting within the dead zone, or a driver's NaN, queues nothing and reads 0.
TEST_F(GamepadTest, MovesWithinTheDeadZoneAndNaNReadZero) {
    static std::vector<float> readings;
    runActions({
        [] {
            kst::headless::connectGamepad("Pad");
            // The default dead zone of 0.15 would let the 0.2 below through as about 0.06. At 0.25
            // it counts as rest.
            kst::setGamepadDeadZone(0.25f);
            kst::headless::setGamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_Y, 0.2f);
            kst::headless::setGamepadAxis(0, kst::GAMEPAD_AXIS_RIGHT_X, std::numeric_limits<float>::quiet_NaN());
            // Reads (0.625 - 0.25) / (1 - 0.25) = 0.375 / 0.75 = 0.5.
            kst::headless::setGamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X, 0.625f);
        },
        nothing(), nothing(),
        [] {
            readings = {kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_Y), kst::gamepadAxis(0, kst::GAMEPAD_AXIS_RIGHT_X),
                        kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X)};
            // Unlike the NaN on the resting stick above, this one meets a stick that reads 0.5, so
            // the return to 0 is a change and does queue an event.
            kst::headless::setGamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X, std::numeric_limits<float>::quiet_NaN());
        },
        nothing(),
    });
    // Compared without a tolerance: the numbers behind 0.5 are exact in binary, and a NaN would
    // equal nothing.
    EXPECT_EQ(readings, (std::vector<float>{0, 0, 0.5f}));
    EXPECT_EQ(kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X), 0) << "a NaN puts the stick back at rest";
    ASSERT_EQ(seen.size(), 3u) << "the connection, the stick's move and its NaN";
}

// Focus loss lets go of every pad's buttons and axes; an unplugged pad of its own, even when
// it goes in the middle of a frame with its button still down.
TEST_F(GamepadTest, FocusLossAndUnpluggingLetGo) {
    static std::vector<int32_t> held;
    // Each call adds a pair, pad 0's button and then whether pad 1's stick is off centre, both as
    // -1 or 0.
    auto note = [] {
        held.push_back(kst::isGamepadButtonDown(0, kst::GAMEPAD_BUTTON_START));
        held.push_back(kst::gamepadAxis(1, kst::GAMEPAD_AXIS_LEFT_X) != 0 ? -1 : 0);
    };
    runActions({
        [] {
            kst::headless::connectGamepad("Pad A");
            kst::headless::connectGamepad("Pad B");
            // The two connections and these two changes make four events, so three idle actions
            // pass before the first note.
            kst::headless::setGamepadButton(0, kst::GAMEPAD_BUTTON_START, true);
            kst::headless::setGamepadAxis(1, kst::GAMEPAD_AXIS_LEFT_X, 1);
        },
        nothing(), nothing(), nothing(),
        [note] {
            note();
            kst::Event lost{};
            lost.kind = kst::FOCUS_LOST;
            kst::headless::queueEvent(lost);
        },
        [note] {
            note();
            // The button was not released in between, and a repeated press queues nothing. That
            // this one counts shows that focus loss also clears what a repeat is measured against.
            kst::headless::setGamepadButton(0, kst::GAMEPAD_BUTTON_START, true);  // reported afresh
        },
        [note] {
            note();
            kst::headless::disconnectGamepad(0);  // pulled with the button down
            kst::headless::setGamepadButton(0, kst::GAMEPAD_BUTTON_START, false);  // too late: ignored
        },
        [note] { note(); },
    });
    // In pairs: both held, both let go by the focus loss, the button pressed again while the stick
    // stays at rest, and the button let go by the unplugging alone.
    EXPECT_EQ(held, (std::vector<int32_t>{-1, -1, 0, 0, -1, 0, 0, 0}));
}

TEST_F(GamepadTest, NumbersButtonsAndAxesOutOfRangeAnswerZero) {
    static std::vector<float> answers;
    runActions({
        [] {
            kst::headless::connectGamepad("Pad");
            // GAMEPAD_BUTTON_COUNT is one past the last button, so this and the -1 below probe
            // both edges of the range.
            kst::headless::setGamepadButton(0, kst::GAMEPAD_BUTTON_COUNT, true);  // not a button: nothing queued
            kst::headless::setGamepadButton(0, -1, true);
            kst::headless::setGamepadAxis(0, kst::GAMEPAD_AXIS_COUNT, 1);
            kst::headless::setGamepadButton(7, kst::GAMEPAD_BUTTON_SOUTH, true);  // no such pad
        },
        nothing(),
        [] {
            // Numbers just outside and far outside the range are asked for, then a rumble on a pad
            // that is not there, a rumble of NaN seconds and a null mapping text.
            answers = {static_cast<float>(kst::isGamepadConnected(-1)),
                       static_cast<float>(kst::isGamepadConnected(kst::GAMEPAD_LIMIT)),
                       static_cast<float>(kst::isGamepadButtonDown(0, -1)),
                       static_cast<float>(kst::isGamepadButtonDown(0, kst::GAMEPAD_BUTTON_COUNT)),
                       static_cast<float>(kst::isGamepadButtonDown(-1, 0)),
                       static_cast<float>(kst::isGamepadButtonDown(1 << 20, 0)),
                       kst::gamepadAxis(0, -1),
                       kst::gamepadAxis(0, kst::GAMEPAD_AXIS_COUNT),
                       kst::gamepadAxis(-5, 0),
                       static_cast<float>(kst::rumbleGamepad(3, 1, 1, 1)),
                       static_cast<float>(kst::rumbleGamepad(0, 1, 1, std::nanf(""))),
                       static_cast<float>(kst::addGamepadMappings(nullptr))};
        },
    });
    // The parentheses matter: they make twelve zeros, while braces would make a list of the two
    // values 12 and 0.
    EXPECT_EQ(answers, std::vector<float>(12, 0));
    EXPECT_EQ(kst::gamepadName(-1), "");
    ASSERT_EQ(seen.size(), 1u) << "only the connection";
}

// Events forged with out-of-range fields (a game's own queueEvent) are read without harm.
TEST_F(GamepadTest, ForgedEventsOutOfRangeHoldNothing) {
    for (int32_t pad : {-1, kst::GAMEPAD_LIMIT, 1 << 30}) {
        // The zeroed event names button 0, so only the pad is out of range here.
        kst::Event e{};
        e.kind = kst::GAMEPAD_BUTTON_DOWN;
        e.pad = pad;
        kst::headless::queueEvent(e);
    }
    kst::Event e{};
    e.kind = kst::GAMEPAD_AXIS;
    // The pad stays 0, which nothing has plugged in; first the axis is out of range, then the
    // value is a NaN on axis 0.
    e.padAxis = 99;
    e.axisValue = 1;
    kst::headless::queueEvent(e);
    e.padAxis = 0;
    e.axisValue = std::numeric_limits<float>::quiet_NaN();
    kst::headless::queueEvent(e);
    // Six actions give seven frames, enough for the five forged events at one a frame.
    runActions({nothing(), nothing(), nothing(), nothing(), nothing(), nothing()});
    EXPECT_EQ(kst::gamepadAxis(0, 0), 0);
    // Events that merely name a pad give out no number; no pad was connected.
    EXPECT_EQ(kst::gamepadCount(), 0);
}

TEST_F(GamepadTest, RumbleReachesAConnectedPad) {
    runActions({
        [] { kst::headless::connectGamepad("Pad"); },
        nothing(),
        [] { EXPECT_EQ(kst::rumbleGamepad(0, 0.25f, 0.75f, 0.5f), -1); },
    });
    // The loop has ended, but the backend still holds the last rumble. Its three values must come
    // through unchanged, and as binary fractions they compare exactly.
    const kst::headless::Rumble rumble = kst::headless::lastRumble(0);
    EXPECT_EQ(rumble.low, 0.25f);
    EXPECT_EQ(rumble.high, 0.75f);
    EXPECT_EQ(rumble.seconds, 0.5f);
}

}  // namespace
