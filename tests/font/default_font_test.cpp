// The built-in font: what it covers, and drawText drawing with it.

#include <gtest/gtest.h>

#include "kst/font/default_font.h"
#include "kst/font/text.h"
#include "platform/headless/headless.h"

namespace kst {
namespace {

TEST(DefaultFont, CoversLatinGreekCyrillicAndTheReplacement) {
    openWindow(640, 480, 32, 1, 0, 0);
    const BitmapFont& font = defaultFont();
    ASSERT_NE(font.glyphSheet.buffer, nullptr);
    EXPECT_EQ(font.lineHeight, 22);
    // int32_t{...} around the two characters gives the whole list one type; a mix of char and int
    // would not deduce. 0xFFFD is the replacement character, 0x20AC the euro sign and 0x2026 the
    // ellipsis.
    for (int32_t code : {int32_t{'A'}, int32_t{'~'}, 0xE9, 0xFF, 0x391, 0x3C9, 0x410, 0x44F, 0xFFFD, 0x20AC, 0x2026})
        EXPECT_GE(findGlyph(font, code), 0) << code;
    EXPECT_GT(font.kerningCount, 0);
    EXPECT_GE(findKerningPair(font, 'A', 'V'), 0);
    EXPECT_EQ(&defaultFont(), &font);
}

TEST(DefaultFont, DrawTextDrawsTheFontInAColour) {
    openWindow(640, 480, 32, 1, 0, 0);
    Image byDrawText, byFont;
    ASSERT_EQ(create(byDrawText, 200, 40, 0xFF102030, 32), -1);
    ASSERT_EQ(create(byFont, 200, 40, 0xFF102030, 32), -1);
    // The escapes are UTF-8 for Ω, Ж and é. The space after \x96 is needed: without it the hex
    // escape would run on into "caf".
    const char* text = "Score: 42 \xCE\xA9 \xD0\x96 caf\xC3\xA9";
    drawText(byDrawText, text, 3, 4, 0xFFFFD040);
    drawFontTextColored(defaultFont(), text, byFont, 3, 4, 0xFFFFD040);
    int32_t inked = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 200; ++x) {
            ASSERT_EQ(getPixel(byDrawText, {x, y}), getPixel(byFont, {x, y}));
            inked += getPixel(byDrawText, {x, y}) != 0xFF102030 ? 1 : 0;
        }
    // Two blank images would also compare equal, so more than 100 pixels must differ from the
    // background.
    EXPECT_GT(inked, 100);
}

}  // namespace
}  // namespace kst
