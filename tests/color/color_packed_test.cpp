#include <gtest/gtest.h>

#include "kst/color/color.h"
#include "kst/color/hsl_color.h"

namespace {

TEST(ColorPacked, SetPackedSplitsTheWordAndToPackedRebuildsIt) {
    kst::Color color(1, 2, 3, 4);
    kst::setPacked(color, 0x80FF8000u);
    EXPECT_EQ(kst::alpha(color), 128);
    EXPECT_EQ(kst::red(color), 255);
    EXPECT_EQ(kst::green(color), 128);
    EXPECT_EQ(kst::blue(color), 0);
    EXPECT_EQ(kst::toPacked(color), 0x80FF8000u);
}

TEST(ColorPacked, ChannelsAreNeitherClampedNorMasked) {
    kst::Color color(0, 0, 0, 0);
    kst::setRed(color, 300);  // 0x12C: bit 8 lands in the alpha byte
    EXPECT_EQ(kst::red(color), 300);
    EXPECT_EQ(kst::toPacked(color), 0x012C0000u);

    kst::Color offset(0, 0, -1, 0);  // a negative channel sets every bit above it
    EXPECT_EQ(kst::toPacked(offset), 0xFFFFFFFFu);
}

TEST(ColorPacked, HslSetPackedKeepsTheAlphaInItsCachedColor) {
    kst::HslColor hsl(0, 0, 0);
    kst::setPacked(hsl, 0x80FF0000u);
    EXPECT_EQ(kst::hue(hsl), 0);
    EXPECT_EQ(kst::saturation(hsl), 100);
    EXPECT_EQ(kst::lightness(hsl), 50);
    EXPECT_EQ(kst::toPacked(hsl), 0x80FF0000u);

    // A setter drops that cache; the new one is made opaque.
    kst::setHue(hsl, 120);
    EXPECT_EQ(kst::toPacked(hsl), 0xFF00FF00u);
}

}  // namespace
