// Coloured text: the anti-aliased glyphs of a real font multiplied by a colour and
// alpha-blended, held to the rule written out here pixel by pixel.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "kst/font/text.h"
#include "platform/headless/headless.h"

namespace kst {
namespace {

const std::string FONT_FILE = std::string(KST_TEST_DATA) + "/font/ascii16.kbf";
// Glyphs beside each other and a long run of pixels, so rows of every length are drawn.
constexpr const char* TEXT = "Kestrune AVA Tow\nWWWWWWWW mmmm 0123456789 #@%";

uint32_t channel(uint32_t pixel, int shift) { return pixel >> shift & 0xFF; }

// The rule: each channel of the glyph pixel times the colour's / 255, rounded to the
// nearest; then d + floor((t − d) × ta / 256) per channel, ta the tinted alpha.
uint32_t expectedPixel(uint32_t source, uint32_t destination, void* colourPointer) {
    const uint32_t colour = *static_cast<uint32_t*>(colourPointer);
    uint32_t tinted = 0;
    for (int shift = 0; shift < 32; shift += 8)
        tinted |= static_cast<uint32_t>(std::lround(channel(source, shift) * channel(colour, shift) / 255.0)) << shift;
    const double alpha = channel(tinted, 24);
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double t = channel(tinted, shift), d = channel(destination, shift);
        result |= static_cast<uint32_t>(d + std::floor((t - d) * alpha / 256.0)) << shift;
    }
    return result;
}

class TextColour : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override {
        headless::reset();
        openWindow(640, 480, 32, 1, 0, 0);
        ASSERT_EQ(loadFontFile(font, FONT_FILE.c_str()), -1) << fontFailureReason();
        ASSERT_NE(font.glyphSheet.buffer, nullptr);
    }

    // A background of random colours and alphas, the same every time.
    void paintBackground(Image& image) {
        ASSERT_EQ(create(image, 420, 60, 0, 32), -1);
        std::mt19937 random(11);
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x) setPixel(image, {x, y}, static_cast<uint32_t>(random()));
    }

    static bool samePixels(const Image& a, const Image& b, std::string& firstDifference) {
        for (int32_t y = 0; y < a.height; ++y)
            for (int32_t x = 0; x < a.width; ++x)
                if (getPixel(a, {x, y}) != getPixel(b, {x, y})) {
                    firstDifference = "at " + std::to_string(x) + "," + std::to_string(y);
                    return false;
                }
        return true;
    }

    BitmapFont font;
};

TEST_P(TextColour, MultipliesTheGlyphsByTheColourAndBlendsByAlpha) {
    uint32_t colour = GetParam();
    Image coloured, expected;
    paintBackground(coloured);
    paintBackground(expected);
    drawFontTextColored(font, TEXT, coloured, 3, 2, colour);
    drawFontTextOnImage(font, TEXT, expected, 3, 2, BLEND_CUSTOM, expectedPixel, &colour);
    std::string difference;
    EXPECT_TRUE(samePixels(coloured, expected, difference)) << difference;
}

INSTANTIATE_TEST_SUITE_P(Colours, TextColour,
                         ::testing::Values(0xFFFFFFFFu, 0xFF000000u, 0xFFFF4020u, 0x80FF4020u, 0x01FFFFFFu,
                                           0x00FFFFFFu, 0xC0123456u));

TEST_F(TextColour, OpaqueWhiteDrawsWhatAlphaBlendingDrawsAndTransparentNothing) {
    Image white, plain, untouched, transparent;
    paintBackground(white);
    paintBackground(plain);
    paintBackground(untouched);
    paintBackground(transparent);
    drawFontTextColored(font, TEXT, white, 3, 2, 0xFFFFFFFF);
    drawFontTextOnImage(font, TEXT, plain, 3, 2, BLEND_ALPHA);
    drawFontTextColored(font, TEXT, transparent, 3, 2, 0x00FFFFFF);
    std::string difference;
    EXPECT_TRUE(samePixels(white, plain, difference)) << difference;
    EXPECT_FALSE(samePixels(white, untouched, difference)) << "the text drew nothing";
    EXPECT_TRUE(samePixels(transparent, untouched, difference)) << difference;
}

// Every product of two channels rounds as the rule says, whichever row path draws it.
TEST_F(TextColour, EveryChannelProductRoundsToTheNearest) {
    Image sheet, target;
    ASSERT_EQ(create(sheet, 256, 1, 0, 32), -1);
    for (int32_t x = 0; x < 256; ++x) setPixel(sheet, {x, 0}, 0xFF000000u | static_cast<uint32_t>(x) * 0x010101u);
    BitmapFont ramp;
    ramp.glyphSheet = std::move(sheet);
    ramp.glyphs = static_cast<FontGlyph*>(std::malloc(sizeof(FontGlyph)));  // the font frees it
    *ramp.glyphs = FontGlyph{'r', 0, 0, 256, 0, 0, 0};
    ramp.glyphCount = 1;
    for (uint32_t c = 0; c < 256; ++c) {
        ASSERT_EQ(create(target, 256, 1, 0xFF000000, 32), -1);
        drawFontTextColored(ramp, "r", target, 0, 0, 0xFF000000u | c << 16 | c << 8 | c);
        for (int32_t x = 0; x < 256; ++x)
            ASSERT_EQ(getPixel(target, {x, 0}) & 0xFF, static_cast<uint32_t>(std::lround(x * c / 255.0)) * 255 / 256)
                << "glyph " << x << " colour " << c;
    }
}

}  // namespace
}  // namespace kst
