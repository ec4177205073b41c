/*
 * Checks how a Color and an HslColor each keep the other form as a cached object, reached through
 * the hsl and rgb pointers. A conversion fills the pointer and returns a reference to that object;
 * a setter resets it to null, so the next conversion computes afresh. The cached object can hold a
 * cache of its own, which makes a chain owned by its first object, and deletion, copying and
 * moving have to respect that ownership.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kst/color/color.h"
#include "kst/color/hsl_color.h"

namespace {

TEST(ColorCache, ToHslReturnsTheSameObjectUntilASetterRuns) {
    kst::Color color(200, 100, 50, 255);
    kst::HslColor& first = kst::toHsl(color);
    EXPECT_EQ(&kst::toHsl(color), &first);

    kst::setGreen(color, 255);
    // The null pointer is checked because comparing addresses would prove little: an allocator may
    // hand out the same one again.
    EXPECT_EQ(color.hsl, nullptr);
    // (200, 255, 50): green is largest; h = 1/3 + dR − dB = 1/3 + 0.5448 − 0.6667 → 76°.
    const kst::HslColor& second = kst::toHsl(color);
    EXPECT_EQ(kst::hue(second), 76);
    EXPECT_EQ(kst::saturation(second), 100);
    EXPECT_EQ(kst::lightness(second), 60);
}

TEST(ColorCache, EverySetterDropsTheCacheEvenWithAnEqualValue) {
    const std::function<void(kst::Color&)> colorSetters[] = {
        [](kst::Color& c) { kst::setRed(c, c.red); },
        [](kst::Color& c) { kst::setGreen(c, c.green); },
        [](kst::Color& c) { kst::setBlue(c, c.blue); },
        [](kst::Color& c) { kst::setAlpha(c, c.alpha); },
        [](kst::Color& c) { kst::setPacked(c, kst::toPacked(c)); },
    };
    for (const auto& set : colorSetters) {
        kst::Color color(10, 20, 30, 255);
        // The cache has to be filled first, or the null check below would pass without the setter
        // doing anything.
        kst::toHsl(color);
        set(color);
        EXPECT_EQ(color.hsl, nullptr);
    }

    const std::function<void(kst::HslColor&)> hslSetters[] = {
        [](kst::HslColor& h) { kst::setHue(h, h.hue); },
        [](kst::HslColor& h) { kst::setSaturation(h, h.saturation); },
        [](kst::HslColor& h) { kst::setLightness(h, h.lightness); },
    };
    for (const auto& set : hslSetters) {
        kst::HslColor hsl(210, 50, 8);
        kst::toColor(hsl);
        set(hsl);
        EXPECT_EQ(hsl.rgb, nullptr);
    }
}

TEST(ColorCache, ConversionsBuildAChainOfThreeThatDestructionReleases) {
    // Color → HslColor → Color: toHsl makes the HSL form through setRgb, which gives it a
    // cached Color of its own. Under the leak checker, deleting the owner must free all three.
    auto* color = new kst::Color(200, 100, 50, 255);
    kst::HslColor& hsl = kst::toHsl(*color);
    ASSERT_NE(hsl.rgb, nullptr);
    EXPECT_EQ(hsl.rgb->red, 200);
    kst::toHsl(*hsl.rgb);  // and a fourth link
    delete color;

    auto* owner = new kst::HslColor(20, 60, 49);
    kst::Color& rgb = kst::toColor(*owner);
    ASSERT_NE(rgb.hsl, nullptr);
    // The chain also forms from the HSL side: the new Color caches the hue it was made from.
    EXPECT_EQ(rgb.hsl->hue, 20);
    delete owner;
}

TEST(ColorCache, CopiesCarryTheirOwnCacheAndMovesTakeIt) {
    kst::HslColor hsl(0, 0, 0);
    // Alpha 0x40 lives only in the cached Color. A copy without that cache would rebuild it as
    // opaque and pack to 0xFFFF0000.
    kst::setPacked(hsl, 0x40FF0000u);
    kst::HslColor copy = hsl;
    ASSERT_NE(copy.rgb, nullptr);
    EXPECT_NE(copy.rgb, hsl.rgb);
    EXPECT_EQ(kst::toPacked(copy), 0x40FF0000u);

    kst::Color color(1, 2, 3, 4);
    kst::toHsl(color);
    kst::Color assigned(9, 9, 9, 9);
    // Gives the target a cache too, so the assignment has to replace one, not just fill a null
    // pointer.
    kst::toHsl(assigned);
    assigned = color;
    EXPECT_EQ(kst::toPacked(assigned), kst::toPacked(color));
    EXPECT_NE(assigned.hsl, color.hsl);

    kst::HslColor* cached = color.hsl;
    kst::Color moved = std::move(color);
    EXPECT_EQ(moved.hsl, cached);
    // The source must let go of the pointer, or two destructors would release the same object.
    EXPECT_EQ(color.hsl, nullptr);
}

}  // namespace
