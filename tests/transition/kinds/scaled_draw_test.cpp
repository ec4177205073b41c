// The zooms' scaled drawing. The rule the fast form is held to: for any rectangle, on any
// picture and target, drawScaled leaves the target byte for byte as drawScaledPixelByPixel
// does, which makes the zoom's own draw calls one 1 × 1 source rectangle at a time.

#include <random>

#include "transition_fixture.h"

namespace kst::test {
namespace {

struct Rectangle {
    double x, y, w, h;
};

class ScaledDraw : public ::testing::Test {
protected:
    // A `width` × `height` picture drawn onto targets of `targetWidth` × `targetHeight`
    // (the window is opened at that size as well).
    void setUp(int32_t width, int32_t height, int32_t targetWidth, int32_t targetHeight) {
        headless::reset();
        openWindow(targetWidth, targetHeight, 32, 1, 0, 0);
        writeImage(picture, Picture::of(width, height, incomingPixel));
        std::mt19937 noise(7);
        background = Picture::of(targetWidth, targetHeight, [&](int32_t, int32_t) { return noise(); });
    }
    // Both forms onto a copy of the same background.
    ::testing::AssertionResult sameBothWays(const Rectangle& r) {
        writeImage(reference, background);
        writeImage(fast, background);
        drawScaledPixelByPixel(picture, reference, r.x, r.y, r.w, r.h);
        drawScaled(picture, fast, r.x, r.y, r.w, r.h);
        return samePicture(readBuffer(*fast.buffer), readBuffer(*reference.buffer))
               << " for (" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
    }

    Image picture, reference, fast;
    Picture background{0, 0, 0};
};

// The reference form against the rule worked out draw by draw.
TEST_F(ScaledDraw, ReferenceFormFollowsTheDrawByDrawRule) {
    setUp(37, 23, 41, 29);
    const Picture source = Picture::of(37, 23, incomingPixel);
    for (const Rectangle r : {Rectangle{17.5, 10.5, 2, 2}, {0, 0, 37, 23}, {-3.5, 2.5, 50.25, 7.75}, {5, 5, 0.5, 3},
                              {1, 1, 0.49, 30}, {40, 28, 3, 3}}) {
        writeImage(reference, background);
        drawScaledPixelByPixel(picture, reference, r.x, r.y, r.w, r.h);
        Picture expected = background;
        scaleInto(expected, source, r.x, r.y, r.w, r.h);
        EXPECT_TRUE(samePicture(readBuffer(*reference.buffer), expected)) << r.x << ", " << r.y << ", " << r.w;
    }
}

TEST_F(ScaledDraw, SubPixelRectanglesDrawNothingBelowHalfAPixel) {
    setUp(37, 23, 41, 29);
    writeImage(fast, background);
    drawScaled(picture, fast, 4, 4, 0.49, 20);
    drawScaled(picture, fast, 4, 4, 20, -3);
    EXPECT_TRUE(samePicture(readBuffer(*fast.buffer), background));
    // Positions past what doubles count in whole numbers, and NaN, draw nothing (and return).
    drawScaled(picture, fast, -1e300, 0, 1e300, 5);
    drawScaled(picture, fast, std::nan(""), 0, 1e15, 5);
    drawScaled(picture, fast, 0, 0, std::nan(""), 5);
    EXPECT_TRUE(samePicture(readBuffer(*fast.buffer), background));
    drawScaled(picture, fast, 4, 4, 0.5, 0.5);  // [−0.5] is 0: one draw, 2 × 2 pixels
    Picture expected = background;
    copyRect(expected, Picture::of(37, 23, incomingPixel), 4, 4, 0, 0, 1, 1);
    EXPECT_TRUE(samePicture(readBuffer(*fast.buffer), expected));
}

struct Sizes {
    int32_t width, height, targetWidth, targetHeight;
};

class ScaledDrawSizes : public ScaledDraw, public ::testing::WithParamInterface<Sizes> {};

// Fractional, half-pixel, overshooting, sub-pixel, off-target and negative rectangles.
TEST_P(ScaledDrawSizes, FastFormMatchesOnRandomRectangles) {
    const Sizes s = GetParam();
    setUp(s.width, s.height, s.targetWidth, s.targetHeight);
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> unit(0, 1);
    auto anyOf = [&](double lo, double hi) {
        double v = lo + (hi - lo) * unit(random);
        switch (random() % 4) {
            case 0: return std::floor(v);         // whole
            case 1: return std::floor(v) + 0.5;   // a tie, rounded to even
            default: return v;                    // any fraction
        }
    };
    const double w = s.width, h = s.height;
    for (int32_t n = 0; n < 1500; ++n) {
        const Rectangle r{anyOf(-1.5 * w, 1.5 * w), anyOf(-1.5 * h, 1.5 * h), anyOf(-2, 2.5 * w), anyOf(-2, 2.5 * h)};
        ASSERT_TRUE(sameBothWays(r));
    }
    for (const Rectangle r : {Rectangle{0, 0, w, h}, {w / 2 - 1, h / 2 - 1, 2, 2}, {0.5, 0.5, 0.5, 0.5},
                              {-0.5, -0.5, w + 1, h + 1}, {1e-9, -1e-9, w - 1e-9, h + 1e-9}, {3, 3, 0.01, 0.01},
                              {-1e5, 0, 1e5 + 10.5, h}, {2, 2, 1e3, 1e3}})
        EXPECT_TRUE(sameBothWays(r));
}

INSTANTIATE_TEST_SUITE_P(OddAndEvenSizes, ScaledDrawSizes,
                         ::testing::Values(Sizes{37, 23, 37, 23}, Sizes{40, 30, 40, 30}, Sizes{37, 23, 41, 19},
                                           Sizes{9, 61, 45, 12}, Sizes{1, 1, 5, 5}, Sizes{2, 3, 3, 2}));

// Both zooms under every curve, at the times where the curves reach their extremes, on an
// odd window.
TEST_F(ScaledDraw, FastFormMatchesAlongEveryCurve) {
    setUp(41, 31, 41, 31);
    const double W = 41, H = 31;
    const double centre[] = {W / 2 - 1, H / 2 - 1, 2, 2}, full[] = {0, 0, W, H};
    for (int32_t easing = 0; easing < EASING_COUNT; ++easing) {
        const EasingFunction curve = easingFunction(easing);
        for (int32_t step = 0; step < 200; ++step) {
            const double t = step / 200.0;
            for (bool growing : {true, false}) {
                double v[4];
                for (int32_t i = 0; i < 4; ++i) {
                    const double from = growing ? centre[i] : full[i], to = growing ? full[i] : centre[i];
                    v[i] = curve(0, t, 1, from, to - from);
                }
                ASSERT_TRUE(sameBothWays({v[0], v[1], v[2], v[3]})) << "curve " << easing << " at " << t;
            }
        }
    }
}

// What draw refuses to draw, the fast form refuses too.
TEST_F(ScaledDraw, RefusesWhatDrawRefuses) {
    setUp(9, 9, 12, 12);
    setOpacity(picture, 3);
    EXPECT_TRUE(sameBothWays({1, 1, 8, 8}));
    Image empty;
    writeImage(fast, background);
    drawScaled(empty, fast, 0, 0, 12, 12);
    EXPECT_TRUE(samePicture(readBuffer(*fast.buffer), background));
    // Onto itself the copies read what earlier copies wrote; the fast form keeps that order.
    writeImage(reference, background);
    writeImage(fast, background);
    drawScaledPixelByPixel(reference, reference, 2.5, 1, 6, 9.5);
    drawScaled(fast, fast, 2.5, 1, 6, 9.5);
    EXPECT_TRUE(samePicture(readBuffer(*fast.buffer), readBuffer(*reference.buffer)));
}

}  // namespace
}  // namespace kst::test
