/*
 * Checks the two-way mapping between easing ids and curve functions: id to function through
 * easingFunction, and back through easingIdOf. Id 0 doubles as linear and as the answer for
 * functions the table does not hold.
 */
#include <gtest/gtest.h>

#include "kst/animation/easing/easing.h"

namespace kst {
namespace {

double customCurve(double current, double, double, double, double) { return current; }

TEST(EasingLookup, IdsMapToTheirNamedCurves) {
    // The position is the id, so the order matters: easeInOutBounce sits at index 9 and
    // easeInCubic at 22, as checked below.
    const EasingFunction named[EASING_COUNT] = {
        easeLinear,    easeInQuad,     easeOutQuad,      easeInOutQuad, easeInExpo,    easeOutExpo,
        easeInOutExpo, easeInBounce,   easeOutBounce,    easeInOutBounce, easeInElastic, easeOutElastic,
        easeInOutElastic, easeInBack,  easeOutBack,      easeInOutBack, easeInCirc,    easeOutCirc,
        easeInOutCirc, easeInSine,     easeOutSine,      easeInOutSine, easeInCubic,   easeOutCubic,
        easeInOutCubic,
    };
    for (int32_t id = 0; id < EASING_COUNT; ++id) EXPECT_EQ(easingFunction(id), named[id]) << "id " << id;
    EXPECT_EQ(easingFunction(EASE_IN_OUT_BOUNCE), easeInOutBounce);
    EXPECT_EQ(easingFunction(9), easeInOutBounce);
    EXPECT_EQ(easingFunction(22), easeInCubic);
}

TEST(EasingLookup, IdsOutsideTheTableGiveLinear) {
    for (int32_t id : {0, -1, 25, 1000, INT32_MIN, INT32_MAX}) EXPECT_EQ(easingFunction(id), easeLinear) << id;
}

TEST(EasingLookup, IdOfRoundTripsEveryBuiltInCurve) {
    // Starts at 1 because 0 is also what unknown functions and null give.
    for (int32_t id = 1; id < EASING_COUNT; ++id) EXPECT_EQ(easingIdOf(easingFunction(id)), id);
    EXPECT_EQ(easingIdOf(easeLinear), 0);
    EXPECT_EQ(easingIdOf(customCurve), 0);
    EXPECT_EQ(easingIdOf(nullptr), 0);
}

}  // namespace
}  // namespace kst
