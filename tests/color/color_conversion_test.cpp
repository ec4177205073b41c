#include <gtest/gtest.h>

#include <cstdint>

#include "kst/color/color.h"
#include "kst/color/hsl_color.h"

namespace {

struct Rgb {
    int32_t red, green, blue;
};
struct Hsl {
    int32_t hue, saturation, lightness;
};

void expectHsl(const kst::HslColor& hsl, Hsl expected) {
    EXPECT_EQ(kst::hue(hsl), expected.hue);
    EXPECT_EQ(kst::saturation(hsl), expected.saturation);
    EXPECT_EQ(kst::lightness(hsl), expected.lightness);
}

void expectRgb(const kst::Color& color, Rgb expected) {
    EXPECT_EQ(kst::red(color), expected.red);
    EXPECT_EQ(kst::green(color), expected.green);
    EXPECT_EQ(kst::blue(color), expected.blue);
}

TEST(ColorConversion, RgbToHsl) {
    const struct {
        Rgb rgb;
        Hsl hsl;
    } cases[] = {
        {{255, 0, 0}, {0, 100, 50}},     {{0, 255, 0}, {120, 100, 50}},   {{0, 0, 255}, {240, 100, 50}},
        {{255, 255, 255}, {0, 0, 100}},  {{0, 0, 0}, {0, 0, 0}},          {{128, 128, 128}, {0, 0, 50}},
        {{200, 100, 50}, {20, 60, 49}},  {{10, 20, 30}, {210, 50, 8}},
        // Lightness 49.8 rounds to 50, which selects the second saturation formula:
        // d / (2 − max − min) = 0.996 / 1.004 → 99 (the first would give 100).
        {{254, 0, 0}, {0, 99, 50}},
        // Ties: red wins over green, green over blue.
        {{255, 255, 0}, {60, 100, 50}},  {{0, 255, 255}, {180, 100, 50}}, {{255, 0, 255}, {300, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rgb.red << ", " << c.rgb.green << ", " << c.rgb.blue);
        kst::Color color(c.rgb.red, c.rgb.green, c.rgb.blue, 255);
        expectHsl(kst::toHsl(color), c.hsl);
    }
}

TEST(ColorConversion, HslToRgb) {
    const struct {
        Hsl hsl;
        Rgb rgb;
    } cases[] = {
        {{0, 100, 50}, {255, 0, 0}},     {{120, 100, 50}, {0, 255, 0}},   {{240, 100, 50}, {0, 0, 255}},
        {{20, 60, 49}, {200, 100, 50}},
        // Integer percentages lose precision: (10, 20, 30) → (210, 50, 8) does not come back.
        {{210, 50, 8}, {10, 20, 31}},
        // Grey: lightness × 2.55, 127.5 rounding to the even 128 whatever the hue.
        {{0, 0, 50}, {128, 128, 128}},   {{77, 0, 50}, {128, 128, 128}},  {{360, 0, 50}, {128, 128, 128}},
        {{0, 0, 100}, {255, 255, 255}},  {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hsl.hue << ", " << c.hsl.saturation << ", " << c.hsl.lightness);
        kst::HslColor hsl(c.hsl.hue, c.hsl.saturation, c.hsl.lightness);
        expectRgb(kst::toColor(hsl), c.rgb);
        EXPECT_EQ(kst::alpha(kst::toColor(hsl)), 255);
    }
}

TEST(ColorConversion, SetHslKeepsAlphaAndCachesTheValuesPassed) {
    kst::Color color(1, 2, 3, 77);
    kst::setHsl(color, 210, 50, 8);
    expectRgb(color, {10, 20, 31});
    EXPECT_EQ(kst::alpha(color), 77);
    // The cache is what was asked for, not a fresh conversion of (10, 20, 31).
    expectHsl(kst::toHsl(color), {210, 50, 8});

    kst::HslColor source(20, 60, 49);
    kst::setHsl(color, source);
    expectRgb(color, {200, 100, 50});
}

TEST(ColorConversion, HueToChannelBranches) {
    const float p = 0.2f;
    const float q = 0.8f;
    const double dp = p;
    const double dq = q;
    // t = 0.1: rising edge; t = 0.4: plateau at q; t = 0.6: falling edge; t = 0.9: p.
    EXPECT_FLOAT_EQ(kst::hueToChannel(p, q, 0.1f), static_cast<float>(dp + (dq - dp) * double{0.1f} * 6));
    EXPECT_EQ(kst::hueToChannel(p, q, 0.4f), q);
    EXPECT_FLOAT_EQ(kst::hueToChannel(p, q, 0.6f), static_cast<float>(dp + (dq - dp) * (2.0 / 3.0 - double{0.6f}) * 6));
    EXPECT_EQ(kst::hueToChannel(p, q, 0.9f), p);
    // Out-of-range positions wrap by one turn.
    EXPECT_EQ(kst::hueToChannel(p, q, -0.6f), q);
    EXPECT_EQ(kst::hueToChannel(p, q, 1.9f), p);
}

TEST(ColorConversion, HslSetColorAndSetRgb) {
    kst::HslColor hsl(5, 5, 5);
    kst::setColor(hsl, kst::Color(200, 100, 50, 9));
    expectHsl(hsl, {20, 60, 49});
    // The cache keeps the exact source channels, with its own alpha.
    ASSERT_NE(hsl.rgb, nullptr);
    expectRgb(*hsl.rgb, {200, 100, 50});
    EXPECT_EQ(hsl.rgb->alpha, 255);
}

}  // namespace
