#pragma once
// Drawing lines of text: the pen walk that drawFontText and the text boxes share, and the two
// ways a glyph's pixels reach the target (under a blend mode, or tinted by a colour).

#include <cstdint>
#include <string_view>

#include "kst/font/text.h"
#include "kst/font/text_pen.h"

namespace kst {

// Spreads `extra` pixels over the spaces of a justified line, the first spaces taking the
// rounding's leftovers last: after space k (from 0) the pen moves floor(extra × (k + 1) / n)
// − floor(extra × k / n) further.
struct JustifyGaps {
    int64_t extra = 0;
    int32_t spaces = 0;
    int32_t seen = 0;
    int64_t next() {
        if (spaces <= 0) return 0;
        const int64_t before = extra * seen / spaces;
        ++seen;
        return extra * seen / spaces - before;
    }
};

// Whether a glyph's corner is a position draw can take; one beyond 32 bits lies far outside
// any buffer.
inline bool fitsDrawPosition(int64_t x, int64_t y) { return x == saturateToInt32(x) && y == saturateToInt32(y); }

// Draws one line with its pen starting at (penX, penY): each glyph goes to
// drawGlyph(x, y, glyph). Kerning applies before characters that have a glyph; a justified
// line's spaces move the pen further by `gaps` (null: not justified).
template <typename DrawGlyph>
void drawLine(const BitmapFont& font, std::string_view line, TextEncoding encoding, int64_t penX, int64_t penY,
              JustifyGaps* gaps, const DrawGlyph& drawGlyph) {
    int32_t previous = 0;
    forEachCharacter(font, line, encoding, [&](int32_t code, int32_t position, std::string_view) {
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
        if (code == ' ' && gaps) penX += gaps->next();
        previous = code;
    });
}

// A rectangle of the target that glyph pixels are kept inside (both edges included).
struct GlyphClip {
    int64_t left, top, right, bottom;
};

// One glyph under a blend mode: exactly its width × height pixels of the sheet (a side of 0
// or less takes the rest of the sheet, as draw's rectangle rule has it).
void drawGlyphPixels(const Image& sheet, ImageBuffer* target, int32_t x, int32_t y, const FontGlyph& glyph,
                     int32_t mode, BlendFunction blendFunction, void* blendParam);
// One of the font's glyphs tinted by `colour` (0xAARRGGBB) and alpha-blended, its pixels kept
// inside `clip` when one is given. The sheet must be drawable (isDrawable).
void drawTintedGlyph(const BitmapFont& font, ImageBuffer* target, int32_t x, int32_t y, const FontGlyph& glyph,
                     uint32_t* colour, const GlyphClip* clip);

}  // namespace kst
