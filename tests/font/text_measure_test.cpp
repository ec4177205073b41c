// Text width and height: the per-character advances, kerning after every character but a
// line's first, tabs and spaces without glyphs, and the paddings around the block.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "kst/font/text.h"
#include "text_font_fixture.h"

namespace kst {
namespace {

using namespace test;

// paddingLeft + line + paddingRight − charSpacing
constexpr int32_t AROUND = PADDING_LEFT + PADDING_RIGHT - CHAR_SPACING;
constexpr int32_t A = 6 + CHAR_SPACING;  // advance of 'A' when measuring
constexpr int32_t V = 7 + CHAR_SPACING;

class TextMeasure : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(loadBlock(font, textFontBlock().bytes()), -1); }
    BitmapFont font;
};

struct WidthCase {
    const char* text;
    int32_t line;  // expected width of the widest line
};

TEST_F(TextMeasure, WidthOfOneLine) {
    const WidthCase cases[] = {
        {"", 0},
        {"A", A},
        {"AV", A + V - 2},
        {"VA", V + A - 1},
        {"A ", A + SPACE_WIDTH + CHAR_SPACING - 3},  // kerned before a space, which has no glyph
        {"B", 5 + CHAR_SPACING},                        // offsetX does not count
        {"A\x02" "A", A + A},                           // codes without glyphs add nothing
        {"Z", 0 + CHAR_SPACING},                        // the recorded width, even 0
        {"\x01\u00ff", 2 + CHAR_SPACING + 4 + CHAR_SPACING},  // code 255 in UTF-8
        {"\t", 3 * TAB_WIDTH},                          // tab at position 1: 4 − 1 columns
        {"AAA\t", 3 * A + 4 * TAB_WIDTH},               // at position 4: 4 − 0
        {"AAAAA\t", 5 * A + 2 * TAB_WIDTH},             // at position 6: 4 − 2
        {"A\nAV\n", A + V - 2},
        {"AV\nA", A + V - 2},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(fontTextWidth(font, c.text), AROUND + c.line);
    }
}

TEST_F(TextMeasure, HeightCountsEveryLineBreak) {
    const int32_t around = PADDING_TOP + PADDING_BOTTOM;
    EXPECT_EQ(fontTextHeight(font, ""), around + LINE_HEIGHT);
    EXPECT_EQ(fontTextHeight(font, "AV"), around + LINE_HEIGHT);
    EXPECT_EQ(fontTextHeight(font, "A\n"), around + 2 * LINE_HEIGHT + LINE_SPACING);
    EXPECT_EQ(fontTextHeight(font, "A\n\nA"), around + 3 * LINE_HEIGHT + 2 * LINE_SPACING);
}

TEST_F(TextMeasure, WidestLineMayBeNegative) {
    font.charSpacing = -10;
    // "A" measures 6 − 10 = −4, "AA" −8: the widest is −4, not the 0 of no lines.
    EXPECT_EQ(fontTextWidth(font, "AA\nA"), PADDING_LEFT - 4 + PADDING_RIGHT + 10);
    EXPECT_EQ(fontTextWidth(font, ""), PADDING_LEFT + PADDING_RIGHT + 10);
}

TEST_F(TextMeasure, TabMovesNothingWithoutTabStops) {
    font.tabSize = 0;
    EXPECT_EQ(fontTextWidth(font, "\tA\t"), AROUND + A);
}

TEST_F(TextMeasure, EmptyFontMeasuresSpacesAndTabsOnly) {
    BitmapFont empty;
    empty.spaceWidth = 5;
    empty.tabWidth = 3;
    empty.tabSize = 2;
    EXPECT_EQ(fontTextWidth(empty, "A B\tC"), 5 + 2 * 3);  // the tab at position 4 moves 2 columns
}

// A font's metrics are whatever 32-bit values its file holds; sums and products of them
// used to wrap around (signed overflow). Measures beyond 32 bits hold at the nearest limit.
TEST_F(TextMeasure, HugeMetricsHoldAtThe32BitLimits) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
    struct HugeCase {
        const char* name;
        std::function<void(BitmapFont&)> change;
        const char* text;
        int32_t width;
        int32_t height;
    };
    const int32_t oneLine = PADDING_TOP + LINE_HEIGHT + PADDING_BOTTOM;
    const HugeCase cases[] = {
        {"glyph width", [](BitmapFont& f) { f.glyphs[findGlyph(f, 'A')].width = MAX; }, "AA", MAX, oneLine},
        {"space width", [](BitmapFont& f) { f.spaceWidth = MAX; }, "  ", MAX, oneLine},
        {"tab stops", [](BitmapFont& f) { f.tabWidth = MAX; f.tabSize = MAX; }, "	", MAX, oneLine},
        {"kerning", [](BitmapFont& f) { f.kerningPairs[findKerningPair(f, 'A', 'V')].amount = MIN; }, "AVAVAV", MIN,
         oneLine},
        {"paddings", [](BitmapFont& f) { f.paddingLeft = f.paddingRight = f.paddingTop = f.paddingBottom = MAX; }, "A",
         MAX, MAX},
        {"line height", [](BitmapFont& f) { f.lineHeight = MAX; }, "A\nA", AROUND + A, MAX},
        {"line spacing", [](BitmapFont& f) { f.lineSpacing = MIN; }, "\n\n", AROUND, MIN},
    };
    for (const HugeCase& c : cases) {
        BitmapFont huge;
        ASSERT_EQ(loadBlock(huge, textFontBlock().bytes()), -1);
        c.change(huge);
        EXPECT_EQ(fontTextWidth(huge, c.text), c.width) << c.name;
        EXPECT_EQ(fontTextHeight(huge, c.text), c.height) << c.name;
    }
}

TEST_F(TextMeasure, TextIsLeftUnchanged) {
    char text[] = "AV\n\tB A\n\xff";
    const std::string before = text;
    fontTextWidth(font, text);
    fontTextHeight(font, text);
    EXPECT_EQ(std::string(text), before);
}

}  // namespace
}  // namespace kst
