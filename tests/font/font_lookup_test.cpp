// Glyph and kerning lookups in sorted tables.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "text_font_fixture.h"

namespace kst {
namespace {

TEST(FontLookup, FindGlyphFindsTheLowestHighestAndInnerCodes) {
    BitmapFont font;
    ASSERT_EQ(test::loadBlock(font, test::textFontBlock().bytes()), -1);
    EXPECT_EQ(findGlyph(font, 1), 0);
    EXPECT_EQ(findGlyph(font, 'B'), 2);
    EXPECT_EQ(findGlyph(font, 255), 5);
    for (int32_t missing : {0, 2, int32_t{'C'}, 254, 256, -1}) EXPECT_EQ(findGlyph(font, missing), -1) << missing;
}

TEST(FontLookup, FindKerningPairMatchesBothCodes) {
    BitmapFont font;
    ASSERT_EQ(test::loadBlock(font, test::textFontBlock().bytes()), -1);
    EXPECT_EQ(findKerningPair(font, 'A', ' '), 0);
    EXPECT_EQ(findKerningPair(font, 'A', 'V'), 1);
    EXPECT_EQ(findKerningPair(font, 'V', 'A'), 2);
    EXPECT_EQ(findKerningPair(font, 'A', 'A'), -1);
    EXPECT_EQ(findKerningPair(font, 'B', 'A'), -1);
    EXPECT_EQ(findKerningPair(font, '@', 'V'), -1);
    EXPECT_EQ(findKerningPair(font, 'W', 'A'), -1);
}

TEST(FontLookup, EmptyTablesFindNothing) {
    BitmapFont font;
    EXPECT_EQ(findGlyph(font, 'A'), -1);
    EXPECT_EQ(findKerningPair(font, 'A', 'V'), -1);
}

}  // namespace
}  // namespace kst

namespace kst {
namespace {

// The lookup rule written out: a scan in table order that stops once the sorted codes pass
// the one sought, giving the first match.
int32_t scannedGlyph(const std::vector<FontGlyph>& glyphs, int32_t code) {
    if (glyphs.empty() || code < glyphs.front().code || code > glyphs.back().code) return -1;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].code == code) return static_cast<int32_t>(i);
        if (glyphs[i].code > code) break;
    }
    return -1;
}

int32_t scannedPair(const std::vector<KerningPair>& pairs, int32_t first, int32_t second) {
    if (pairs.empty() || first < pairs.front().first || first > pairs.back().first) return -1;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].first == first && pairs[i].second == second) return static_cast<int32_t>(i);
        if (pairs[i].first > first) break;
    }
    return -1;
}

// A large table with repeated codes and pairs, sorted as a KBF file holds it, and one that is
// out of order: the index gives what the scan gives, for every code and pair tried.
TEST(FontLookup, IndexedLookupsGiveTheScansResult) {
    for (bool sorted : {true, false}) {
        test::KbfBlock block;
        for (int32_t code = 0; code < 5000; code += 3) {
            block.glyphs.push_back({code * 7, 0, 0, 1, 1, 0, 0});
            if (code % 30 == 0) block.glyphs.push_back({code * 7, 1, 0, 1, 1, 0, 0});  // a repeat
        }
        for (int32_t first = 0; first < 300; first += 2)
            for (int32_t second = 0; second < 40; second += 3) block.pairs.push_back({first, second, first - second});
        block.pairs.push_back({298, 0, 99});  // a repeat: the first one found wins
        if (!sorted) {
            std::swap(block.glyphs[10], block.glyphs[400]);
            std::swap(block.pairs[5], block.pairs[900]);
        }
        BitmapFont font;
        ASSERT_EQ(test::loadBlock(font, block.bytes()), -1);
        for (int32_t code = -5; code < 36000; code += 1)
            ASSERT_EQ(findGlyph(font, code), scannedGlyph(block.glyphs, code)) << code << (sorted ? "" : " unsorted");
        for (int32_t first = -1; first < 302; ++first)
            for (int32_t second = -1; second < 42; ++second)
                ASSERT_EQ(findKerningPair(font, first, second), scannedPair(block.pairs, first, second))
                    << first << "," << second << (sorted ? "" : " unsorted");
    }
}

// Tables a game puts in the font itself (after loading, or without a load) are looked up too.
TEST(FontLookup, TablesReplacedByHandAreScanned) {
    BitmapFont font;
    ASSERT_EQ(test::loadBlock(font, test::textFontBlock().bytes()), -1);
    std::free(font.glyphs);
    font.glyphs = static_cast<FontGlyph*>(std::malloc(sizeof(FontGlyph)));
    *font.glyphs = FontGlyph{'Q', 0, 0, 1, 1, 0, 0};
    font.glyphCount = 1;
    EXPECT_EQ(findGlyph(font, 'Q'), 0);
    EXPECT_EQ(findGlyph(font, 'A'), -1);
}

}  // namespace
}  // namespace kst
