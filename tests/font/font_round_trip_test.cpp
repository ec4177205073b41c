// Fonts made by kbf-maker (tools/kbf-maker) load, and text drawn with them lands where their
// metrics say.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "kst/font/text.h"
#include "platform/headless/headless.h"

namespace kst {
namespace {

const std::string FONT_DATA = std::string(KST_TEST_DATA) + "/font/";
constexpr uint32_t BLACK = 0xFF000000;

using Pixel = std::pair<int32_t, int32_t>;

// The maker leaves a blank column right of every glyph and a blank row below it, so the extra
// column and row that draw's inclusive rectangle reads add nothing.
TEST(FontRoundTrip, MadeFontLoadsWithEveryRectangleInsideTheSheet) {
    BitmapFont font((FONT_DATA + "ascii16.kbf").c_str());
    ASSERT_NE(font.glyphSheet.buffer, nullptr);
    EXPECT_EQ(font.glyphCount, 94);  // '!' to '~'; the space is a metric
    EXPECT_GT(font.kerningCount, 0);
    EXPECT_GT(font.spaceWidth, 0);
    EXPECT_EQ(font.tabWidth, font.spaceWidth);
    const Image& sheet = font.glyphSheet;
    for (int32_t i = 0; i < font.glyphCount; ++i) {
        const FontGlyph& g = font.glyphs[i];
        SCOPED_TRACE(g.code);
        ASSERT_TRUE(g.width > 0 && g.height > 0);
        ASSERT_LT(g.sourceX + g.width, sheet.width);
        ASSERT_LT(g.sourceY + g.height, sheet.height);
        for (int32_t y = g.sourceY; y <= g.sourceY + g.height; ++y) {
            EXPECT_EQ(getAlpha(sheet, {g.sourceX + g.width, y}), 0);
        }
        for (int32_t x = g.sourceX; x <= g.sourceX + g.width; ++x) {
            EXPECT_EQ(getAlpha(sheet, {x, g.sourceY + g.height}), 0);
        }
        if (i > 0) {
            EXPECT_LT(font.glyphs[i - 1].code, g.code);
        }
    }
    for (int32_t i = 1; i < font.kerningCount; ++i) {
        EXPECT_LE(font.kerningPairs[i - 1].first, font.kerningPairs[i].first);
    }
}

// Draws white-on-alpha glyphs over black and compares the lit pixels with the ones the glyph
// table, the kerning table and the sheet predict.
TEST(FontRoundTrip, CaptionLandsWhereTheMetricsSay) {
    openWindow(640, 480, 32, 1, 0, 0);
    ASSERT_NE(windowFramebuffer(), nullptr);
    BitmapFont font((FONT_DATA + "ascii16.kbf").c_str());
    ASSERT_NE(font.glyphSheet.buffer, nullptr);
    const char* caption = "Screen 1/4";
    Image target(200, 60, BLACK, 32);
    const int32_t x = 7;
    const int32_t y = 5;
    drawFontTextOnImage(font, caption, target, x, y, BLEND_ALPHA);

    std::set<Pixel> expected;
    int32_t penX = x + font.paddingLeft;
    const int32_t penY = y + font.paddingTop;
    int32_t previous = 0;
    for (const char* c = caption; *c; ++c) {
        const int32_t code = static_cast<uint8_t>(*c);
        const int32_t index = findGlyph(font, code);
        if (index < 0) {
            ASSERT_EQ(code, ' ');
            penX += font.spaceWidth + font.charSpacing;
            previous = code;
            continue;
        }
        const int32_t pair = c == caption ? -1 : findKerningPair(font, previous, code);
        if (pair >= 0) penX += font.kerningPairs[pair].amount;
        const FontGlyph& g = font.glyphs[index];
        // Blending white over black lights a pixel once floor(255 × alpha / 256) > 0, i.e. alpha ≥ 2.
        for (int32_t sy = 0; sy < g.height; ++sy) {
            for (int32_t sx = 0; sx < g.width; ++sx) {
                if (getAlpha(font.glyphSheet, {g.sourceX + sx, g.sourceY + sy}) >= 2) {
                    expected.insert({penX + g.offsetX + sx, penY + g.offsetY + sy});
                }
            }
        }
        penX += g.offsetX + g.width + font.charSpacing;
        previous = code;
    }

    std::set<Pixel> lit;
    for (int32_t ty = 0; ty < target.height; ++ty) {
        for (int32_t tx = 0; tx < target.width; ++tx) {
            if ((getPixel(target, {tx, ty}) & 0xFFFFFF) != 0) lit.insert({tx, ty});
        }
    }
    EXPECT_FALSE(lit.empty());
    EXPECT_EQ(lit, expected);
    // With no glyph offset in the caption, the measured width ends where the last glyph's cell does.
    EXPECT_EQ(x + fontTextWidth(font, caption), penX - font.charSpacing + font.paddingRight);
}

// The demo's caption font (kbf-maker --size 28 on DejaVu Sans Bold): it loads, has every
// caption character, and its captions fit well inside a 640-pixel screen.
TEST(FontRoundTrip, DemoFontMeasuresItsCaptions) {
    BitmapFont font((std::string(KST_TEST_DATA) + "/../../demo/fonts/sample.kbf").c_str());
    ASSERT_NE(font.glyphSheet.buffer, nullptr);
    EXPECT_EQ(font.glyphSheet.width, 291);
    EXPECT_EQ(font.glyphSheet.height, 292);
    for (const char* c = "Scren1234/"; *c; ++c) {
        EXPECT_GE(findGlyph(font, static_cast<uint8_t>(*c)), 0) << *c;
    }
    // From the file's glyph table: S c r e e n = 20 + 17 + 14 + 19 + 19 + 20, the space 10,
    // 1 / 4 = 19 + 11 + 19; no kerning pair among them, paddings and charSpacing 0.
    EXPECT_EQ(fontTextWidth(font, "Screen 1/4"), 168);
    EXPECT_EQ(fontTextHeight(font, "Screen 1/4"), 33);
    for (const char* caption : {"Screen 2/4", "Screen 3/4", "Screen 4/4"}) {
        const int32_t width = fontTextWidth(font, caption);
        EXPECT_GT(width, 100) << caption;
        EXPECT_LT(width, 320) << caption;
    }
}

}  // namespace
}  // namespace kst
