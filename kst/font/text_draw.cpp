#include "kst/font/text.h"
#include "kst/font/text_pen.h"
#include "kst/font/text_tint.h"

namespace kst {

namespace {

// Whether a glyph's corner is a position draw can take; one beyond 32 bits lies far outside
// any buffer.
bool fitsDrawPosition(int64_t x, int64_t y) { return x == saturateToInt32(x) && y == saturateToInt32(y); }

// Draws one line with its pen starting at (penX, penY): each glyph's rectangle of the sheet
// goes to drawGlyph(x, y, glyph).
template <typename DrawGlyph>
void drawLine(const BitmapFont& font, std::string_view line, int64_t penX, int64_t penY, const DrawGlyph& drawGlyph) {
    uint8_t previous = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto code = static_cast<uint8_t>(line[i]);
        const int32_t position = static_cast<int32_t>(i) + 1;
        const int32_t index = findGlyph(font, code);
        if (index >= 0) {
            const FontGlyph& glyph = font.glyphs[index];
            if (position > 1) {
                const int32_t pair = findKerningPair(font, previous, code);
                if (pair >= 0) penX += font.kerningPairs[pair].amount;
            }
            const int64_t x = penX + glyph.offsetX, y = penY + glyph.offsetY;
            if (fitsDrawPosition(x, y)) drawGlyph(static_cast<int32_t>(x), static_cast<int32_t>(y), glyph);
            penX += int64_t{glyph.offsetX} + glyph.width + font.charSpacing;
        } else {
            penX += advanceWithoutGlyph(font, code, position);
        }
        previous = code;
    }
}

// Every line of the text, each lineHeight + lineSpacing below the one before.
template <typename DrawGlyph>
void drawLines(const BitmapFont& font, const char* text, int32_t x, int32_t y, const DrawGlyph& drawGlyph) {
    int64_t penY = int64_t{y} + font.paddingTop;
    for (std::string_view line : splitLines(text, "\n")) {
        drawLine(font, line, int64_t{x} + font.paddingLeft, penY, drawGlyph);
        penY += int64_t{font.lineHeight} + font.lineSpacing;
    }
}

}  // namespace

void drawFontText(const BitmapFont& font, const char* text, ImageBuffer* target, int32_t x, int32_t y, int32_t mode,
                  BlendFunction blendFunction, void* blendParam) {
    drawLines(font, text, x, y, [&](int32_t glyphX, int32_t glyphY, const FontGlyph& glyph) {
        draw(font.glyphSheet, target, glyphX, glyphY, glyph.sourceX, glyph.sourceY, glyph.width, glyph.height, mode,
             blendFunction, blendParam);
    });
}

void drawFontTextOnImage(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y, int32_t mode,
                         BlendFunction blendFunction, void* blendParam) {
    drawFontText(font, text, target.buffer, x, y, mode, blendFunction, blendParam);
}

void drawFontTextColoured(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y,
                          uint32_t colour) {
    const Image& sheet = font.glyphSheet;
    if (!isDrawable(sheet)) return;
    const BlendRowFunction row = tintedAlphaRow();
    drawLines(font, text, x, y, [&](int32_t glyphX, int32_t glyphY, const FontGlyph& glyph) {
        // draw's rectangle rule: a side of 0 or less takes the sheet's.
        putImageRows(target.buffer, static_cast<float>(glyphX), static_cast<float>(glyphY), sheet.buffer,
                     glyph.sourceX, glyph.sourceY, glyph.width > 0 ? glyph.width : sheet.width,
                     glyph.height > 0 ? glyph.height : sheet.height, 1, tintedAlphaPixel, row, &colour);
    });
}

}  // namespace kst
