// Glyph and kerning lookups in sorted tables.

#include <gtest/gtest.h>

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
