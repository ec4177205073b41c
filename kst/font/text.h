#pragma once
// Measuring and drawing text with a bitmap font. Text is a zero-terminated string of 8-bit
// character codes; code 10 breaks lines. Text is only read, never changed.
//
// Measuring and drawing differ on purpose, and callers centre text by the measured width:
// - drawing advances a glyph by offsetX + width + charSpacing, measuring counts width +
//   charSpacing;
// - drawing kerns only before characters that have a glyph, measuring after every character
//   but a line's first.
// Spaces and tabs without glyphs move the pen; other codes without glyphs are skipped. In a
// font whose tabSize is 0 or less a tab moves nothing.

#include <cstdint>
#include <string_view>
#include <vector>

#include "kst/font/bitmap_font.h"
#include "kst/imaging/draw.h"

namespace kst {

// The lines between separators. The part after the last separator is a line only when it is
// not empty, so "" gives none, "a\n" one and "\na" two ("" and "a"). The views point into `text`.
// An empty separator separates nothing.
std::vector<std::string_view> splitLines(const char* text, const char* separator);
// Occurrences of `separator` in `text`, each search starting one byte after where the previous
// occurrence starts (so overlapping occurrences all count).
int32_t countOccurrences(const char* text, const char* separator);

// paddingLeft + the widest line + paddingRight − charSpacing. The widest line is the largest
// line width, negative when every line measures negative; no lines at all count 0. Both
// measures are summed in 64 bits and held at the 32-bit limits, whatever the font's metrics.
int32_t fontTextWidth(const BitmapFont& font, const char* text);
// paddingTop + n lines of lineHeight with lineSpacing between them + paddingBottom, where n is
// one more than the number of line breaks.
int32_t fontTextHeight(const BitmapFont& font, const char* text);

// Draws each glyph's rectangle of the glyph sheet with `draw`, the first line's pen starting at
// (x + paddingLeft, y + paddingTop) and each line lineHeight + lineSpacing below the one before.
// mode, blendFunction and blendParam go to every glyph's draw unchanged. A glyph whose
// corner lies beyond 32-bit positions is not drawn.
void drawFontText(const BitmapFont& font, const char* text, ImageBuffer* target, int32_t x, int32_t y, int32_t mode,
                  BlendFunction blendFunction = nullptr, void* blendParam = nullptr);
// drawFontText onto the target image's buffer (an image without one stands for the window).
void drawFontTextOnImage(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y, int32_t mode,
                         BlendFunction blendFunction = nullptr, void* blendParam = nullptr);
// Text in a colour, onto the target image (an image without a buffer stands for the
// window), placed as drawFontText places it: each glyph pixel's channels, alpha included, are
// multiplied by the colour's (0xAARRGGBB; each product / 255 rounded to the nearest) and the
// result is alpha-blended as BLEND_ALPHA blends. Opaque white draws what BLEND_ALPHA draws;
// a colour with alpha 128 draws the text half as strongly.
void drawFontTextColoured(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y,
                          uint32_t colour);

}  // namespace kst
