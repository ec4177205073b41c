// Text in a box: where lines break, how they align, what the box reports and what clipping
// keeps. The fixture font's glyphs are solid white blocks, so ink shows where each glyph went.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "kst/font/text.h"
#include "platform/headless/headless.h"
#include "text_font_fixture.h"

namespace kst {
namespace {

using namespace test;

constexpr int32_t A = 6 + CHAR_SPACING;            // one measured 'A'
constexpr int32_t SPACE = SPACE_WIDTH + CHAR_SPACING;
constexpr int32_t AROUND = PADDING_LEFT + PADDING_RIGHT - CHAR_SPACING;
constexpr int32_t IDEOGRAPH = 4 + CHAR_SPACING;  // U+4E00 and U+4E01
constexpr uint32_t BACKGROUND = 0xFF000000;

int32_t heightOf(int32_t lines) {
    return PADDING_TOP + lines * LINE_HEIGHT + (lines - 1) * LINE_SPACING + PADDING_BOTTOM;
}

// A Rect whose width + 1 columns are `columns`.
Rect boxOf(int32_t columns, int32_t x = 10, int32_t y = 5, int32_t height = 100) { return {x, y, columns - 1, height}; }

class TextBox : public testing::Test {
protected:
    void SetUp() override {
        KbfBlock block = textFontBlock();
        block.glyphs.push_back({0x4E00, 48, SHEET_ROW, 4, 7, 0, 1});
        block.glyphs.push_back({0x4E01, 56, SHEET_ROW, 4, 7, 0, 1});
        block.pairs = {};  // kerning is measuring's business, held by its own tests
        ASSERT_EQ(loadBlock(font, block.bytes()), -1);
        openWindow(640, 480, 32, 1, 0, 0);
        ASSERT_EQ(create(font.glyphSheet, 64, 16, 0xFFFFFFFF, 32), -1);
        ASSERT_EQ(create(target, 200, 150, BACKGROUND, 32), -1);
    }

    // The first inked column of a row, or -1.
    int32_t firstInk(int32_t y) const {
        for (int32_t x = 0; x < target.width; ++x)
            if (getPixel(target, {x, y}) != BACKGROUND) return x;
        return -1;
    }
    int32_t lastInk(int32_t y) const {
        for (int32_t x = target.width - 1; x >= 0; --x)
            if (getPixel(target, {x, y}) != BACKGROUND) return x;
        return -1;
    }
    // A row through the 'A' glyphs of line `line` of a box at y.
    static int32_t rowOfLine(int32_t line, int32_t y = 5) {
        return y + PADDING_TOP + line * (LINE_HEIGHT + LINE_SPACING) + 1;
    }

    BitmapFont font;
    Image target;
};

struct BreakCase {
    const char* name;
    const char* text;
    int32_t columns;
    int32_t lines;
    int32_t widest;  // measured line width, without the padding
};

TEST_F(TextBox, LinesBreakWhereTheyMay) {
    const BreakCase cases[] = {
        {"fits", "AA AA", AROUND + 4 * A + SPACE, 1, 4 * A + SPACE},
        {"at a space, which vanishes", "AA AA AA", AROUND + 4 * A + SPACE, 2, 4 * A + SPACE},
        {"one column short", "AA AA", AROUND + 4 * A + SPACE - 1, 2, 2 * A},
        {"after a hyphen, which stays", "AAAA-AAAA", AROUND + 4 * A + 1, 2, 4 * A},
        {"a long word where it must", "AAAAAA", AROUND + 3 * A, 2, 3 * A},
        {"a word wider than the box, alone", "A", 1, 1, A},
        {"one character a line", "AAA", 1, 3, A},
        {"explicit breaks kept", "A\n\nA", 1000, 3, A},
        {"between ideographs", "\u4E00\u4E01\u4E00\u4E01", AROUND + 2 * IDEOGRAPH, 2, 2 * IDEOGRAPH},
        {"not between an ideograph and a letter", "AA\u4E00A", AROUND + 2 * A + IDEOGRAPH, 2, 2 * A + IDEOGRAPH},
        {"spaces before a break hang", "AA    AA", AROUND + 2 * A, 2, 2 * A},
        {"the widest line", "AAA A", AROUND + 3 * A, 2, 3 * A},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextBoxSize size = measureTextBox(font, c.text, boxOf(c.columns));
        EXPECT_EQ(size.lineCount, c.lines);
        EXPECT_EQ(size.height, heightOf(c.lines));
        EXPECT_EQ(size.width, AROUND + c.widest);
        const TextBoxSize drawn = drawTextBox(font, c.text, target, boxOf(c.columns), TEXT_ALIGN_LEFT, 0xFFFFFFFF);
        EXPECT_EQ(drawn.lineCount, size.lineCount);
        EXPECT_EQ(drawn.height, size.height);
    }
}

TEST_F(TextBox, BoxesWithoutRoomOrWithoutEndAreClearCases) {
    EXPECT_EQ(measureTextBox(font, "AA", {0, 0, -1, 10}).lineCount, 0);  // no column at all
    EXPECT_EQ(measureTextBox(font, "AA", {0, 0, -1000, 10}).height, 0);
    EXPECT_EQ(measureTextBox(font, "AA", {0, 0, 0, 10}).lineCount, 2);   // one column: a character a line
    const TextBoxSize huge = measureTextBox(font, "AA AA", {std::numeric_limits<int32_t>::max(), 0,
                                                            std::numeric_limits<int32_t>::max(), -5});
    EXPECT_EQ(huge.lineCount, 1);
    EXPECT_EQ(measureTextBox(font, "", boxOf(50)).lineCount, 0);
    EXPECT_EQ(measureTextBox(font, "", boxOf(50)).height, 0);
    // Drawing boxes far off the target or past 32-bit positions draws nothing and survives.
    drawTextBox(font, "AA AA", target, {std::numeric_limits<int32_t>::max() - 5, 0, 1000, 10}, TEXT_ALIGN_RIGHT,
                0xFFFFFFFF);
    drawTextBox(font, "AA AA", target, {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                                        std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
                TEXT_ALIGN_CENTER | TEXT_CLIP, 0xFFFFFFFF);
    drawTextBox(font, "AA", target, {0, 0, 100, -3}, TEXT_ALIGN_LEFT | TEXT_CLIP, 0xFFFFFFFF);
    for (int32_t y = 0; y < target.height; ++y) EXPECT_EQ(firstInk(y), -1) << y;
}

TEST_F(TextBox, LinesAlignInTheBoxWidth) {
    const int32_t columns = 100;
    const int32_t room = columns - (AROUND + 2 * A);
    const struct {
        int32_t alignment;
        int32_t shift;
    } cases[] = {{TEXT_ALIGN_LEFT, 0}, {TEXT_ALIGN_CENTER, room / 2}, {TEXT_ALIGN_RIGHT, room},
                 {TEXT_ALIGN_JUSTIFIED, 0}};  // one line ends its paragraph: not widened
    for (const auto& c : cases) {
        ASSERT_EQ(create(target, 200, 150, BACKGROUND, 32), -1);
        drawTextBox(font, "AA", target, boxOf(columns), c.alignment, 0xFFFFFFFF);
        EXPECT_EQ(firstInk(rowOfLine(0)), 10 + PADDING_LEFT + c.shift) << c.alignment;
    }
}

// A justified line's spaces share the room left; a paragraph's last line stays at the left.
TEST_F(TextBox, JustifiedLinesFillTheBox) {
    const int32_t columns = AROUND + 2 * A + 2 * SPACE + 2 * A + 10;  // "A A A" + 10 - a bit
    drawTextBox(font, "A A A AAAAAA", target, boxOf(columns), TEXT_ALIGN_JUSTIFIED, 0xFFFFFFFF);
    const int32_t room = columns - (AROUND + 3 * A + 2 * SPACE - CHAR_SPACING + CHAR_SPACING);
    // The last A's right edge: the pen start + three A's and two spaces + the room, less the
    // last A's charSpacing.
    EXPECT_EQ(lastInk(rowOfLine(0)), 10 + PADDING_LEFT + 3 * A + 2 * SPACE + room - CHAR_SPACING - 1);
    EXPECT_EQ(firstInk(rowOfLine(1)), 10 + PADDING_LEFT);
    EXPECT_EQ(lastInk(rowOfLine(1)), 10 + PADDING_LEFT + 6 * A - CHAR_SPACING - 1);
}

TEST_F(TextBox, ClippingKeepsEveryPixelInsideTheBox) {
    const Rect box{30, 20, 15, 12};  // 16 × 13 pixels
    drawTextBox(font, "AAAA AAAA AAAA AAAA", target, box, TEXT_ALIGN_LEFT | TEXT_CLIP, 0xFFFFFFFF);
    bool inked = false;
    for (int32_t y = 0; y < target.height; ++y)
        for (int32_t x = 0; x < target.width; ++x) {
            const bool inside = x >= box.x && x <= box.x + box.width && y >= box.y && y <= box.y + box.height;
            if (getPixel(target, {x, y}) != BACKGROUND) {
                inked = true;
                ASSERT_TRUE(inside) << x << "," << y;
            }
        }
    EXPECT_TRUE(inked);
    ASSERT_EQ(create(target, 200, 150, BACKGROUND, 32), -1);
    drawTextBox(font, "AAAA AAAA AAAA AAAA", target, box, TEXT_ALIGN_LEFT, 0xFFFFFFFF);
    EXPECT_NE(firstInk(box.y + box.height + 5), -1) << "unclipped lines run below the box";
}

}  // namespace
}  // namespace kst
