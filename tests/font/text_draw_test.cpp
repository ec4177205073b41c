// Drawing text: where each glyph lands, how the pen moves, and what reaches `draw`.
//
// The sheet is blank (IMAGE_BLANK_COLOUR) but for one marker pixel at each glyph's top-left
// corner whose low byte is the glyph's code. Glyphs are drawn with a custom blend that keeps
// the destination under blank pixels, so the target ends up showing exactly where every
// glyph's corner landed.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "kst/font/text.h"
#include "platform/headless/headless.h"
#include "text_font_fixture.h"

namespace kst {
namespace {

using namespace test;

constexpr uint32_t BACKGROUND = 0xFF202020;
constexpr uint32_t MARKER = 0xFF000000;
constexpr int32_t X = 20;
constexpr int32_t Y = 30;
constexpr int32_t PEN_X = X + PADDING_LEFT;
constexpr int32_t PEN_Y = Y + PADDING_TOP;
constexpr int32_t LINE_ADVANCE = LINE_HEIGHT + LINE_SPACING;

struct Mark {
    int32_t code;
    int32_t x;
    int32_t y;
    bool operator==(const Mark&) const = default;
};

void PrintTo(const Mark& m, std::ostream* out) { *out << "{" << m.code << " at " << m.x << "," << m.y << "}"; }

// Counts every pixel it is called for through its parameter.
uint32_t keepUnderBlank(uint32_t source, uint32_t destination, void* calls) {
    ++*static_cast<int64_t*>(calls);
    return source == IMAGE_BLANK_COLOUR ? destination : source;
}

class TextDraw : public testing::Test {
protected:
    void SetUp() override {
        openWindow(640, 480, 32, 1, 0, 0);
        ASSERT_NE(windowFramebuffer(), nullptr);
        ASSERT_EQ(loadBlock(font, textFontBlock().bytes()), -1);
        ASSERT_EQ(create(font.glyphSheet, 64, 16, IMAGE_BLANK_COLOUR, 32), -1);
        for (int32_t i = 0; i < font.glyphCount; ++i) {
            const FontGlyph& g = font.glyphs[i];
            setPixel(font.glyphSheet, {g.sourceX, g.sourceY}, MARKER | static_cast<uint32_t>(g.code));
        }
        ASSERT_EQ(create(target, 200, 120, BACKGROUND, 32), -1);
    }

    void drawText(const char* text) { drawFontTextOnImage(font, text, target, X, Y, BLEND_CUSTOM, keepUnderBlank, &calls); }

    // Marker pixels on the target, row by row.
    std::vector<Mark> marks() const {
        std::vector<Mark> found;
        for (int32_t y = 0; y < target.height; ++y) {
            for (int32_t x = 0; x < target.width; ++x) {
                const uint32_t pixel = getPixel(target, {x, y});
                if (pixel != BACKGROUND) found.push_back({static_cast<int32_t>(pixel & 0xFF), x, y});
            }
        }
        return found;
    }

    // Where a glyph's corner lands for a pen at (penX, penY).
    Mark glyphAt(int32_t code, int32_t penX, int32_t penY) const {
        const FontGlyph& g = font.glyphs[findGlyph(font, code)];
        return {code, penX + g.offsetX, penY + g.offsetY};
    }

    BitmapFont font;
    Image target;
    int64_t calls = 0;
};

TEST_F(TextDraw, EmptyTextDrawsNothing) {
    drawText("");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(marks().empty());
}

TEST_F(TextDraw, OneLetterLandsAtPaddingPlusOffsetsWithTheWholeRectangle) {
    drawText("A");
    EXPECT_EQ(marks(), (std::vector<Mark>{glyphAt('A', PEN_X, PEN_Y)}));
    // Exactly the glyph's own 6 × 7 pixels, not draw's far-corner-included 7 × 8.
    EXPECT_EQ(calls, 6 * 7);
}

TEST_F(TextDraw, KerningMovesVLeftAfterA) {
    drawText("AV");
    const int32_t afterA = PEN_X + 6 + CHAR_SPACING;
    EXPECT_EQ(marks(), (std::vector<Mark>{glyphAt('V', afterA - 2, PEN_Y), glyphAt('A', PEN_X, PEN_Y)}));
}

TEST_F(TextDraw, NoKerningBeforeASpaceWithoutGlyph) {
    drawText("A B");  // the pair (A, space) counts when measuring only
    const int32_t afterSpace = PEN_X + 6 + CHAR_SPACING + SPACE_WIDTH + CHAR_SPACING;
    EXPECT_EQ(marks(), (std::vector<Mark>{glyphAt('A', PEN_X, PEN_Y), glyphAt('B', afterSpace, PEN_Y)}));
}

TEST_F(TextDraw, OffsetXAdvancesDrawingThreeMoreThanMeasuring) {
    drawText("BB");
    const int32_t drawnAdvance = 3 + 5 + CHAR_SPACING;
    EXPECT_EQ(marks(), (std::vector<Mark>{glyphAt('B', PEN_X, PEN_Y), glyphAt('B', PEN_X + drawnAdvance, PEN_Y)}));
    const int32_t measuredAdvance = fontTextWidth(font, "BB") - fontTextWidth(font, "B");
    EXPECT_EQ(drawnAdvance - measuredAdvance, 3);
}

TEST_F(TextDraw, TabsMoveToTheNextStop) {
    struct TabCase {
        const char* text;
        int32_t before;  // pen offset of the last letter from the line start
    };
    const int32_t a = 6 + CHAR_SPACING;
    const TabCase cases[] = {
        {"\tV", 24},                        // position 1: 3 columns of 8
        {"AAA\tV", 3 * a + 32},             // position 4: 4 columns
        {"AAAAA\tV", 5 * a + 16},           // position 6: 2 columns
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        ASSERT_EQ(create(target, 200, 120, BACKGROUND, 32), -1);
        drawText(c.text);
        const std::vector<Mark> found = marks();
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front(), glyphAt('V', PEN_X + c.before, PEN_Y));
    }
}

TEST_F(TextDraw, TabMovesNothingWithoutTabStops) {
    font.tabSize = 0;
    drawText("\tV");
    EXPECT_EQ(marks(), (std::vector<Mark>{glyphAt('V', PEN_X, PEN_Y)}));
}

TEST_F(TextDraw, LineBreaksStartNewLinesAtTheLeftPadding) {
    drawText("A\n");
    EXPECT_EQ(marks(), (std::vector<Mark>{glyphAt('A', PEN_X, PEN_Y)}));
    ASSERT_EQ(create(target, 200, 120, BACKGROUND, 32), -1);
    drawText("A\n\nV");
    EXPECT_EQ(marks(), (std::vector<Mark>{glyphAt('A', PEN_X, PEN_Y), glyphAt('V', PEN_X, PEN_Y + 2 * LINE_ADVANCE)}));
}

TEST_F(TextDraw, LowestAndHighestCodesDrawAndOtherCodesAreSkipped) {
    drawText("\x01\x02\u00ff");
    EXPECT_EQ(marks(),
              (std::vector<Mark>{glyphAt(1, PEN_X, PEN_Y), glyphAt(255, PEN_X + 2 + CHAR_SPACING, PEN_Y)}));
}

TEST_F(TextDraw, ZeroSizeRectangleDrawsTheRestOfTheSheetAndAdvancesByItsWidth) {
    drawText("ZA");
    // draw turns a 0 × 0 rectangle at (32, 2) into the rest of the 64 × 16 sheet.
    EXPECT_EQ(calls, (64 - 32) * (16 - SHEET_ROW) + 6 * 7);
    const int32_t afterZ = PEN_X + 0 + CHAR_SPACING;
    const std::vector<Mark> found = marks();
    EXPECT_NE(std::find(found.begin(), found.end(), glyphAt('Z', PEN_X, PEN_Y)), found.end());
    // The sheet's glyph 255 eight columns right of Z's corner comes along.
    EXPECT_NE(std::find(found.begin(), found.end(), Mark{255, PEN_X + 8, PEN_Y}), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), glyphAt('A', afterZ, PEN_Y)), found.end());
}

TEST_F(TextDraw, ModeAndBlendValuesReachEveryGlyph) {
    drawFontText(font, "AB", target.buffer, X, Y, BLEND_COPY, keepUnderBlank, &calls);
    EXPECT_EQ(calls, 0);  // only BLEND_CUSTOM calls the function
    EXPECT_EQ(getPixel(target, {PEN_X + 1, PEN_Y + 1 + 1}), IMAGE_BLANK_COLOUR);
    drawFontText(font, "AB", target.buffer, X, Y, BLEND_CUSTOM, keepUnderBlank, &calls);
    EXPECT_EQ(calls, 6 * 7 + 5 * 7);
}

TEST_F(TextDraw, FontWithoutSheetDrawsNothing) {
    release(font.glyphSheet);
    drawText("AV B");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(marks().empty());
}

// Pens pushed beyond 32 bits by a font's metrics draw nothing there, and nothing wraps
// around to land back on the target.
TEST_F(TextDraw, HugeMetricsNeverWrapTheGlyphsBackOntoTheTarget) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    font.lineHeight = MAX;
    drawText("A\nA\nA");
    const std::vector<Mark> firstLine{glyphAt('A', PEN_X, PEN_Y)};
    EXPECT_EQ(marks(), firstLine);

    font.lineHeight = LINE_HEIGHT;
    font.glyphs[findGlyph(font, 'A')].offsetX = MAX;
    font.glyphs[findGlyph(font, 'V')].offsetY = std::numeric_limits<int32_t>::min();
    font.charSpacing = MAX;
    calls = 0;
    drawText("AVB\nV\tA");
    EXPECT_EQ(marks(), firstLine);  // drawn before
    EXPECT_EQ(calls, 0);
}

TEST_F(TextDraw, TextIsLeftUnchanged) {
    char text[] = "AV\n\tB A\n\xff";
    const std::string before = text;
    drawText(text);
    EXPECT_EQ(std::string(text), before);
}

}  // namespace
}  // namespace kst
