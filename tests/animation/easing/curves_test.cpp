#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kst/animation/easing/easing.h"

namespace kst {
namespace {

double at(EasingFunction curve, double time, double duration, double begin, double change) {
    return curve(0, time, duration, begin, change);
}

struct Span {
    double duration;
    double begin;
    double change;
};

const Span kSpans[] = {{2.0, 10.0, 5.0}, {2.0, 10.0, -5.0}, {0.75, -3.0, 640.0}, {3.0, 100.0, -255.0}};

bool isExponential(int32_t id) { return id == EASE_IN_EXPO || id == EASE_OUT_EXPO || id == EASE_IN_OUT_EXPO; }

TEST(EasingCurves, EveryCurveStartsAtBeginAndEndsAtBeginPlusChange) {
    for (int32_t id = 0; id < EASING_COUNT; ++id) {
        if (isExponential(id)) continue;
        const EasingFunction curve = easingFunction(id);
        for (const Span& s : kSpans) {
            const double tolerance = 1e-12 * std::fabs(s.change) + 1e-12 * std::fabs(s.begin);
            EXPECT_NEAR(at(curve, 0, s.duration, s.begin, s.change), s.begin, tolerance) << "id " << id;
            EXPECT_NEAR(at(curve, s.duration, s.duration, s.begin, s.change), s.begin + s.change, tolerance)
                << "id " << id;
        }
    }
}

TEST(EasingCurves, CurrentValueIsNotRead) {
    for (int32_t id = 0; id < EASING_COUNT; ++id) {
        const EasingFunction curve = easingFunction(id);
        EXPECT_EQ(curve(0, 0.3, 1, 2, 7), curve(-1e6, 0.3, 1, 2, 7)) << "id " << id;
    }
}

TEST(EasingCurves, MidpointsFollowTheirShapes) {
    const struct {
        EasingFunction curve;
        double u;
        double fraction;  // of the change, at time u · d
    } cases[] = {
        {easeLinear, 0.25, 0.25},
        {easeInQuad, 0.5, 0.25},
        {easeOutQuad, 0.5, 0.75},
        {easeInOutQuad, 0.25, 0.125},
        {easeInOutQuad, 0.75, 0.875},
        {easeInCubic, 0.5, 0.125},
        {easeOutCubic, 0.5, 0.875},
        {easeInOutCubic, 0.25, 0.0625},
        {easeInOutCubic, 0.75, 0.9375},
        {easeInCirc, 0.6, 0.2},
        {easeOutCirc, 0.4, 0.8},
        {easeInOutCirc, 0.3, 0.1},
        {easeInOutCirc, 0.7, 0.9},
        {easeInSine, 1.0 / 3.0, 1 - std::sqrt(3.0) / 2},
        {easeOutSine, 1.0 / 3.0, 0.5},
        {easeInOutSine, 0.5, 0.5},
        {easeInOutSine, 0.25, 0.5 - std::sqrt(0.5) / 2},
        {easeOutBounce, 0.5, 0.765625},
        {easeOutBounce, 0.2, 0.3025},
        {easeInBounce, 0.5, 0.234375},
        {easeInOutBounce, 0.25, 0.1171875},
        {easeInOutBounce, 0.75, 0.8828125},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(at(c.curve, c.u * 4, 4, 20, 200), 20 + 200 * c.fraction, 1e-9)
            << "id " << easingIdOf(c.curve) << " u " << c.u;
    }
}

TEST(EasingCurves, BackCurvesPullBackAndOvershootByAboutATenth) {
    // u²(2.70158u − 1.70158) is lowest at u = 2 · 1.70158 / (3 · 2.70158).
    const double u = 2 * 1.70158 / (3 * 2.70158);
    const double dip = -0.10000407084289598;
    EXPECT_NEAR(at(easeInBack, u, 1, 0, 100), 100 * dip, 1e-9);
    EXPECT_NEAR(at(easeOutBack, 1 - u, 1, 0, 100), 100 * (1 - dip), 1e-9);
    EXPECT_NEAR(at(easeInOutBack, 0.25, 1, 0, 100), 50 * (0.25 * (3.5949095 * 0.5 - 2.5949095)), 1e-9);
    EXPECT_LT(at(easeInOutBack, 0.2, 1, 0, 100), 0);
    EXPECT_GT(at(easeInOutBack, 0.8, 1, 0, 100), 100);
}

// Band edges belong to the later band. The bands meet with equal values there, so the edge is
// told apart only by rounding: some changes give a different last bit in each band.
double band(int k, double u, double begin, double change) {
    const double shifts[] = {0, 1.5 / 2.75, 2.25 / 2.75, 2.625 / 2.75};
    const double lifts[] = {0, 0.75, 0.9375, 0.984375};
    const double v = u - shifts[k - 1];
    return begin + change * (7.5625 * v * v + lifts[k - 1]);
}

TEST(EasingCurves, OutBounceEdgeTimesTakeTheLaterBand) {
    const double edges[] = {1 / 2.75, 2 / 2.75, 2.5 / 2.75};
    const double changes[] = {0.1, 0.3, 0.7, 1.3, 3, 7, -0.7, -3.3, 100.1, 255};
    for (int k = 1; k <= 3; ++k) {
        const double u = edges[k - 1];
        int distinguishing = 0;
        for (double change : changes) {
            const double later = band(k + 1, u, 0.1, change);
            distinguishing += later != band(k, u, 0.1, change);
            EXPECT_EQ(at(easeOutBounce, u, 1, 0.1, change), later) << "edge " << k << " change " << change;
        }
        ASSERT_GT(distinguishing, 0) << "edge " << k;
    }
}

TEST(EasingCurves, InOutCurvesSwitchHalvesExactlyAtTheMidpoint) {
    // At d/2 the first half of easeInOutQuad gives b + 2ct²/d², the second b + c/2; with these
    // numbers they differ in the last bit.
    const double d = 3, b = 0.1, c = -0.7;
    const double secondHalf = b + c / 2 + 2 * c * 0 / d - 2 * c * 0 * 0 / (d * d);
    ASSERT_NE(b + 2 * c * (d / 2) * (d / 2) / (d * d), secondHalf);
    EXPECT_EQ(at(easeInOutQuad, d / 2, d, b, c), secondHalf);

    // The other in-out curves meet at b + c/2, bit for bit in both halves.
    for (EasingFunction curve : {easeInOutCubic, easeInOutCirc, easeInOutBack, easeInOutBounce, easeInOutSine}) {
        EXPECT_NEAR(at(curve, d / 2, d, b, c), b + c / 2, 1e-15) << "id " << easingIdOf(curve);
    }
}

TEST(EasingCurves, ElasticEndsAreExactAndTheirNeighboursAreNot) {
    for (EasingFunction curve : {easeInElastic, easeOutElastic, easeInOutElastic}) {
        for (const Span& s : kSpans) {
            EXPECT_EQ(at(curve, 0, s.duration, s.begin, s.change), s.begin) << "id " << easingIdOf(curve);
            EXPECT_EQ(at(curve, s.duration, s.duration, s.begin, s.change), s.begin + s.change)
                << "id " << easingIdOf(curve);
        }
    }
    // The phase shift of 0.0375 · d leaves a step at the far end of the in-curve and at the
    // near end of the out-curve: sin(π/4) of the change.
    const double d = 2, b = 10, c = 5, tiny = 1e-9;
    EXPECT_NEAR(at(easeInElastic, d - tiny, d, b, c), b + c * std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(at(easeOutElastic, tiny, d, b, c), b + c * (1 - std::sqrt(0.5)), 1e-6);
    // In-out: the wave at v = −1 is sin(−(1.0375 / 0.45) · 2π) = −cos(π / 9), under 2^−10.
    EXPECT_NEAR(at(easeInOutElastic, tiny, d, b, c), b + 0.5 * c * std::pow(2, -10) * std::cos(std::numbers::pi / 9), 1e-6);
}

TEST(EasingCurves, ElasticWavesUseTheirPeriodsAndShift) {
    // Worked out from the curves' definitions with p = 0.3 · d (0.45 · d in-out), s = 0.0375 · d.
    EXPECT_NEAR(at(easeOutElastic, 1, 2, 10, 5), 14.959559524202731, 1e-12);
    EXPECT_NEAR(at(easeInElastic, 1.5, 2, 10, 5), 9.771234122634725, 1e-12);
    EXPECT_NEAR(at(easeInOutElastic, 0.5, 2, 10, 5), 10.073413485998898, 1e-12);
    EXPECT_NEAR(at(easeInOutElastic, 1.5, 2, 10, 5), 15.013566263880229, 1e-12);
}

TEST(EasingCurves, ExponentialCurvesArePowersOfTheChangeWithTheSignSplitOff) {
    for (double sign : {1.0, -1.0}) {
        const double c = 255 * sign;
        EXPECT_EQ(at(easeInExpo, 0, 2, 0, c), sign);
        EXPECT_NEAR(at(easeInExpo, 1, 2, 0, c), sign * 15.968719422671311, 1e-12);
        EXPECT_NEAR(at(easeInExpo, 2, 2, 0, c), c, 1e-12);

        EXPECT_NEAR(at(easeOutExpo, 0, 2, 0, c), sign, 1e-12);
        EXPECT_NEAR(at(easeOutExpo, 1, 2, 0, c), sign * 240.0312805773287, 1e-12);
        EXPECT_EQ(at(easeOutExpo, 2, 2, 0, c), c);

        // The in-out curve steps one unit at the midpoint: from C/2 to C/2 + 1.
        EXPECT_EQ(at(easeInOutExpo, 0, 2, 0, c), sign);
        EXPECT_NEAR(at(easeInOutExpo, 0.5, 2, 0, c), sign * 11.291589790636214, 1e-12);
        EXPECT_NEAR(at(easeInOutExpo, std::nextafter(1.0, 0.0), 2, 0, c), sign * 127.5, 1e-9);
        EXPECT_NEAR(at(easeInOutExpo, 1, 2, 0, c), sign * 128.5, 1e-12);
        EXPECT_EQ(at(easeInOutExpo, 2, 2, 0, c), c);
    }
    EXPECT_NEAR(at(easeInExpo, 0.5, 1, 7, 16), 7 + 4, 1e-12);  // offsets by begin
}

TEST(EasingCurves, ExponentialCurvesWithNoChangeStayAtBegin) {
    for (EasingFunction curve : {easeInExpo, easeOutExpo, easeInOutExpo}) {
        for (double time : {0.0, 0.5, 1.0, 1.5, 2.0}) {
            EXPECT_EQ(at(curve, time, 2, 42, 0), 42) << "id " << easingIdOf(curve) << " t " << time;
            EXPECT_EQ(at(curve, time, 2, 42, -0.0), 42) << "id " << easingIdOf(curve) << " t " << time;
        }
    }
}

TEST(EasingCurves, TimeOutsideTheDurationExtrapolates) {
    EXPECT_DOUBLE_EQ(at(easeLinear, 3, 2, 0, 10), 15);
    EXPECT_DOUBLE_EQ(at(easeInQuad, -1, 2, 0, 8), 2);
    EXPECT_TRUE(std::isnan(at(easeInCirc, 3, 2, 0, 10)));
}

}  // namespace
}  // namespace kst
