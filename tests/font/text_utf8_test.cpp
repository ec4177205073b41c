// Text read as UTF-8: every kind of malformed sequence, the replacement a font can draw, and
// the Latin-1 forms that read one byte as one code.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kst/font/text.h"
#include "kst/font/utf8.h"
#include "platform/headless/headless.h"
#include "text_font_fixture.h"

namespace kst {
namespace {

using namespace test;

std::vector<char32_t> decodeAll(std::string_view text) {
    std::vector<char32_t> codes;
    for (size_t at = 0; at < text.size();) {
        const size_t before = at;
        codes.push_back(nextCodePoint(text, at));
        EXPECT_GT(at, before);
        EXPECT_LE(at, text.size());
    }
    return codes;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<char32_t> codes;
};

constexpr char32_t BAD = REPLACEMENT_CHARACTER;

TEST(Utf8, EachMaximalBadPieceBecomesOneReplacement) {
    const DecodeCase cases[] = {
        {"ascii", "Az~", {'A', 'z', '~'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"highest", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"stray continuation", "a\x80" "b", {'a', BAD, 'b'}},
        {"two strays", "\x80\xBF", {BAD, BAD}},
        {"overlong two", "\xC0\xAF", {BAD, BAD}},
        {"overlong C1", "\xC1\xBF", {BAD, BAD}},
        {"overlong three", "\xE0\x80\xAF", {BAD, BAD, BAD}},
        {"overlong four", "\xF0\x80\x80\xAF", {BAD, BAD, BAD, BAD}},
        {"surrogate", "\xED\xA0\x80", {BAD, BAD, BAD}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {BAD, BAD, BAD, BAD}},
        {"F5 lead", "\xF5\x80", {BAD, BAD}},
        {"FF", "\xFF", {BAD}},
        {"cut three", "\xE2\x82", {BAD}},
        {"cut four then ascii", "\xF0\x9F\x98" "A", {BAD, 'A'}},
        {"lead then lead", "\xC3\xC3\xA9", {BAD, 0xE9}},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeAll(c.bytes), c.codes);
    }
}

// A sequence cut by the end of the view never reads the byte after it.
TEST(Utf8, NeverReadsPastTheView) {
    const char bytes[] = "\xE2\x82\xAC";
    for (size_t length = 1; length < 3; ++length) {
        size_t at = 0;
        EXPECT_EQ(nextCodePoint(std::string_view(bytes, length), at), BAD);
        EXPECT_EQ(at, length);
    }
}

// The fixture font with two more glyphs: 'e' with acute (U+00E9) and the euro sign (U+20AC).
KbfBlock wideFontBlock(bool withReplacement, bool withQuestionMark) {
    KbfBlock block = textFontBlock();
    block.glyphs.push_back({0xE9, 48, SHEET_ROW, 3, 4, 0, 0});
    block.glyphs.push_back({0x20AC, 56, SHEET_ROW, 5, 4, 0, 0});
    if (withReplacement) block.glyphs.push_back({0xFFFD, 0, SHEET_ROW, 9, 4, 0, 0});
    if (withQuestionMark) block.glyphs.push_back({'?', 0, SHEET_ROW, 11, 4, 0, 0});
    std::sort(block.glyphs.begin(), block.glyphs.end(),
              [](const FontGlyph& a, const FontGlyph& b) { return a.code < b.code; });
    return block;
}

constexpr int32_t AROUND = PADDING_LEFT + PADDING_RIGHT - CHAR_SPACING;

TEST(TextUtf8, CodePointsAreLookedUpWhole) {
    BitmapFont font;
    ASSERT_EQ(loadBlock(font, wideFontBlock(false, false).bytes()), -1);
    EXPECT_EQ(fontTextWidth(font, "\xC3\xA9"), AROUND + 3 + CHAR_SPACING);
    EXPECT_EQ(fontTextWidth(font, "A\xE2\x82\xAC" "A"), AROUND + 3 * CHAR_SPACING + 6 + 5 + 6);
    // Read as bytes the same text is 0xE2 0x82 0xAC: no glyphs, no width.
    EXPECT_EQ(fontTextWidthLatin1(font, "A\xE2\x82\xAC" "A"), AROUND + 2 * (6 + CHAR_SPACING));
}

// U+FFFD where the font has it, else '?', else nothing; each counts as one tab position.
TEST(TextUtf8, MalformedBytesMeasureAsTheFontsReplacement) {
    struct Case {
        bool replacement, question;
        int32_t width;  // of one malformed byte
    } cases[] = {{true, true, 9 + CHAR_SPACING}, {false, true, 11 + CHAR_SPACING}, {false, false, 0}};
    for (const Case& c : cases) {
        BitmapFont font;
        ASSERT_EQ(loadBlock(font, wideFontBlock(c.replacement, c.question).bytes()), -1);
        EXPECT_EQ(fontTextWidth(font, "\xFF"), AROUND + c.width);
        EXPECT_EQ(fontTextWidth(font, "\xE0\x80\x80"), AROUND + 3 * c.width);
        // The tab is the third character: it goes 4 − 3 columns.
        EXPECT_EQ(fontTextWidth(font, "\xC3\xA9\xFF\t"), AROUND + 3 + CHAR_SPACING + c.width + 1 * TAB_WIDTH);
    }
}

// Bytes 128–255 read as Latin-1 by the …Latin1 forms, as the text calls read them before
// they took UTF-8.
TEST(TextUtf8, Latin1FormsReadOneByteAsOneCode) {
    BitmapFont font;
    ASSERT_EQ(loadBlock(font, wideFontBlock(false, false).bytes()), -1);
    EXPECT_EQ(fontTextWidthLatin1(font, "\x01\xff"), AROUND + 2 + CHAR_SPACING + 4 + CHAR_SPACING);
    EXPECT_EQ(fontTextWidthLatin1(font, "\xe9"), AROUND + 3 + CHAR_SPACING);
    EXPECT_EQ(fontTextWidth(font, "\xe9"), AROUND);  // alone, 0xE9 is malformed UTF-8

    openWindow(640, 480, 32, 1, 0, 0);
    Image sheet, latin1, utf8, plainLatin1, plainUtf8;
    ASSERT_EQ(create(font.glyphSheet, 64, 16, 0xFFFFFFFF, 32), -1);
    for (Image* target : {&latin1, &utf8, &plainLatin1, &plainUtf8}) ASSERT_EQ(create(*target, 80, 30, 0xFF000000, 32), -1);
    drawFontTextColoredLatin1(font, "A\xe9\xff", latin1, 1, 1, 0xFF80FF80);
    drawFontTextColored(font, "A\xc3\xa9\xc3\xbf", utf8, 1, 1, 0xFF80FF80);
    drawFontTextOnImageLatin1(font, "A\xe9\xff", plainLatin1, 1, 1, BLEND_ALPHA);
    drawFontTextOnImage(font, "A\xc3\xa9\xc3\xbf", plainUtf8, 1, 1, BLEND_ALPHA);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 80; ++x) {
            ASSERT_EQ(getPixel(latin1, {x, y}), getPixel(utf8, {x, y})) << x << "," << y;
            ASSERT_EQ(getPixel(plainLatin1, {x, y}), getPixel(plainUtf8, {x, y})) << x << "," << y;
        }
}

}  // namespace
}  // namespace kst
