// Alpha-blended text draws only the ink of each glyph row: it must give what drawing every
// pixel of each glyph's rectangle gives. A copy of the font whose tables were put in by hand
// has no ink index and draws every pixel, so the two are drawn side by side.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "kst/font/default_font.h"
#include "kst/font/text.h"
#include "platform/headless/headless.h"

namespace kst {
namespace {

const char* const TEXT = "Kerning AV To, caf\xC3\xA9 \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xD0\x96\xD1\x83\xD0\xBA\n"
                         "\tsecond line: {[()]} 0123456789 @#$%& ~`^ \xE2\x80\xA6";

// A background whose every pixel differs, so a blend rule slip shows.
void paint(Image& target) {
    for (int32_t y = 0; y < target.height; ++y)
        for (int32_t x = 0; x < target.width; ++x)
            setPixel(target, {x, y}, 0xFF000000u | static_cast<uint32_t>(x * 7 + y * 13) * 0x010305u);
}

class TextInk : public testing::Test {
protected:
    void SetUp() override {
        openWindow(640, 480, 32, 1, 0, 0);
        ASSERT_NE(defaultFont().glyphSheet.buffer, nullptr);
        // The same glyph sheet and metrics, with tables set by hand: no index, every pixel drawn.
        const BitmapFont& font = defaultFont();
        whole.lineHeight = font.lineHeight;
        whole.spaceWidth = font.spaceWidth;
        whole.tabWidth = font.tabWidth;
        whole.tabSize = font.tabSize;
        ASSERT_EQ(copyFromImage(whole.glyphSheet, font.glyphSheet, 0, 0, 0, 0), -1);
        whole.glyphs = static_cast<FontGlyph*>(std::malloc(sizeof(FontGlyph) * font.glyphCount));
        std::memcpy(whole.glyphs, font.glyphs, sizeof(FontGlyph) * font.glyphCount);
        whole.glyphCount = font.glyphCount;
        whole.kerningPairs = static_cast<KerningPair*>(std::malloc(sizeof(KerningPair) * font.kerningCount));
        std::memcpy(whole.kerningPairs, font.kerningPairs, sizeof(KerningPair) * font.kerningCount);
        whole.kerningCount = font.kerningCount;
        for (Image* target : {&inked, &drawn}) {
            ASSERT_EQ(create(*target, 300, 90, 0xFF000000, 32), -1);
            paint(*target);
        }
    }

    void expectSame() const {
        for (int32_t y = 0; y < inked.height; ++y)
            for (int32_t x = 0; x < inked.width; ++x)
                ASSERT_EQ(getPixel(inked, {x, y}), getPixel(drawn, {x, y})) << x << "," << y;
    }

    BitmapFont whole;
    Image inked, drawn;
};

TEST_F(TextInk, AlphaBlendedTextGivesWhatEveryPixelGives) {
    for (const auto& [x, y] : {std::pair{3, 2}, std::pair{-7, -5}, std::pair{250, 70}}) {
        drawFontTextOnImage(defaultFont(), TEXT, inked, x, y, BLEND_ALPHA);
        drawFontTextOnImage(whole, TEXT, drawn, x, y, BLEND_ALPHA);
    }
    expectSame();
}

TEST_F(TextInk, ColouredTextAndClippedBoxesGiveWhatEveryPixelGives) {
    for (uint32_t colour : {0xFFFFFFFFu, 0x80FF8040u, 0xFF102030u}) {
        drawFontTextColored(defaultFont(), TEXT, inked, -4, 3, colour);
        drawFontTextColored(whole, TEXT, drawn, -4, 3, colour);
        for (int32_t clip : {0, int32_t{TEXT_CLIP}}) {
            drawTextBox(defaultFont(), TEXT, inked, {20, 5, 150, 40}, TEXT_ALIGN_JUSTIFIED | clip, colour);
            drawTextBox(whole, TEXT, drawn, {20, 5, 150, 40}, TEXT_ALIGN_JUSTIFIED | clip, colour);
        }
    }
    expectSame();
}

}  // namespace
}  // namespace kst
