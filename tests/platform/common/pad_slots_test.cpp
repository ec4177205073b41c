// The dead zone every backend's pads report through, written out as a rule.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/common/pad_slots.h"

namespace kst {
namespace {

TEST(PadDeadZone, ZeroWithinThenTheRestScaledBackToTheFullRange) {
    struct Case {
        float raw, deadZone, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.1f, 0.15f, 0},       {0.15f, 0.15f, 0},     {-0.15f, 0.15f, 0},    {1, 0.15f, 1},
        {-1, 0.15f, -1},        {0.575f, 0.15f, 0.5f}, {-0.575f, 0.15f, -0.5f}, {2, 0.15f, 1},
        {-7, 0.15f, -1},        {nan, 0.15f, 0},       {0.3f, 0, 0.3f},       {0.5f, 0.5f, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(afterDeadZone(c.raw, c.deadZone), c.expected) << c.raw << " " << c.deadZone;
}

TEST(PadDeadZone, SettingItClampsAndNaNMeansTheDefault) {
    resetPadSlots();
    setPadDeadZone(2);
    EXPECT_EQ(padDeadZone(), 0.95f);
    setPadDeadZone(-1);
    EXPECT_EQ(padDeadZone(), 0);
    setPadDeadZone(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(padDeadZone(), DEFAULT_DEAD_ZONE);
}

// Sixteen numbers: a seventeenth pad is not reported until one is unplugged, whose number it
// then takes only if it is the same pad; a new one waits for a free number.
TEST(PadSlots, SixteenNumbersAndReconnectsKeepTheirs) {
    resetPadSlots();
    EventQueue queue;
    for (int32_t i = 0; i < GAMEPAD_LIMIT; ++i) EXPECT_EQ(connectPad(queue, "pad " + std::to_string(i), "Pad"), i);
    EXPECT_EQ(connectPad(queue, "one too many", "Pad"), -1);
    disconnectPad(queue, 5);
    EXPECT_EQ(connectPad(queue, "one too many", "Pad"), -1);
    EXPECT_EQ(connectPad(queue, "pad 5", "Pad"), 5);
}

}  // namespace
}  // namespace kst
