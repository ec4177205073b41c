#pragma once
// Measuring and drawing text with a bitmap font. Text is a zero-terminated UTF-8 string; code
// 10 breaks lines. Each character is looked up in the font by its code point; a malformed
// sequence (a stray continuation byte, an overlong form, a surrogate, a sequence cut short)
// becomes U+FFFD, or '?' in a font without U+FFFD, and nothing past the string is read.
// ASCII text reads the same either way. The …Latin1 forms read one byte as one code (0–255)
// instead, for fonts and strings made for 8-bit codes. Text is only read, never changed.
//
// Measuring and drawing differ on purpose, and callers centre text by the measured width:
// - drawing advances a glyph by offsetX + width + charSpacing, measuring counts width +
//   charSpacing;
// - drawing kerns only before characters that have a glyph, measuring after every character
//   but a line's first.
// Spaces and tabs without glyphs move the pen; other codes without glyphs are skipped. In a
// font whose tabSize is 0 or less a tab moves nothing. Tab positions count characters.

#include <cstdint>
#include <string_view>
#include <vector>

#include "kst/font/bitmap_font.h"
#include "kst/imaging/draw.h"
#include "kst/math/geometry.h"

namespace kst {

// --- Lines -------------------------------------------------------------------------------

// The lines between separators. The part after the last separator is a line only when it is
// not empty, so "" gives none, "a\n" one and "\na" two ("" and "a"). The views point into `text`.
// An empty separator separates nothing.
std::vector<std::string_view> splitLines(const char* text, const char* separator);
// Occurrences of `separator` in `text`, each search starting one byte after where the previous
// occurrence starts (so overlapping occurrences all count).
int32_t countOccurrences(const char* text, const char* separator);

// --- Measuring ---------------------------------------------------------------------------

// paddingLeft + the widest line + paddingRight − charSpacing. The widest line is the largest
// line width, negative when every line measures negative; no lines at all count 0. Both
// measures are summed in 64 bits and held at the 32-bit limits, whatever the font's metrics.
int32_t fontTextWidth(const BitmapFont& font, const char* text);
int32_t fontTextWidthLatin1(const BitmapFont& font, const char* text);
// paddingTop + n lines of lineHeight with lineSpacing between them + paddingBottom, where n is
// one more than the number of line breaks (the same for any reading of the bytes).
int32_t fontTextHeight(const BitmapFont& font, const char* text);

// --- Drawing -----------------------------------------------------------------------------

// Draws each glyph's width × height rectangle of the glyph sheet under `mode`, the first line's
// pen starting at (x + paddingLeft, y + paddingTop) and each line lineHeight + lineSpacing below
// the one before. mode, blendFunction and blendParam reach every glyph unchanged. A glyph side
// of 0 or less takes the rest of the sheet. A glyph whose corner lies beyond 32-bit positions
// is not drawn.
void drawFontText(const BitmapFont& font, const char* text, ImageBuffer* target, int32_t x, int32_t y, int32_t mode,
                  BlendFunction blendFunction = nullptr, void* blendParam = nullptr);
void drawFontTextLatin1(const BitmapFont& font, const char* text, ImageBuffer* target, int32_t x, int32_t y,
                        int32_t mode, BlendFunction blendFunction = nullptr, void* blendParam = nullptr);
// drawFontText onto the target image's buffer (an image without one stands for the window).
void drawFontTextOnImage(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y, int32_t mode,
                         BlendFunction blendFunction = nullptr, void* blendParam = nullptr);
void drawFontTextOnImageLatin1(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y,
                               int32_t mode, BlendFunction blendFunction = nullptr, void* blendParam = nullptr);
// Text in a colour, placed as drawFontText places it: each glyph pixel's channels, alpha
// included, are multiplied by the colour's (0xAARRGGBB; each product / 255 rounded to the
// nearest) and the result is alpha-blended as BLEND_ALPHA blends. Opaque white draws what
// BLEND_ALPHA draws; a colour with alpha 128 draws the text half as strongly.
void drawFontTextColored(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y,
                         uint32_t color);
void drawFontTextColoredLatin1(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y,
                               uint32_t color);
// The former name of drawFontTextColored, kept for games written against it.
inline void drawFontTextColoured(const BitmapFont& font, const char* text, Image& target, int32_t x, int32_t y,
                                 uint32_t colour) {
    drawFontTextColored(font, text, target, x, y, colour);
}

// --- Text in a box -----------------------------------------------------------------------

// How the lines of a box sit: one of the four alignments, plus TEXT_CLIP to keep every pixel
// inside the box.
enum TextAlignment : int32_t {
    TEXT_ALIGN_LEFT = 0,
    TEXT_ALIGN_CENTER = 1,
    TEXT_ALIGN_RIGHT = 2,
    TEXT_ALIGN_JUSTIFIED = 3,  // spaces widened to fill each line but a paragraph's last
    TEXT_CLIP = 4,
};

// What a box of text takes: its widest line as fontTextWidth measures it, its height as
// fontTextHeight counts its lines (0 for no lines), and the number of lines.
struct TextBoxSize {
    int32_t width = 0;
    int32_t height = 0;
    int32_t lineCount = 0;
};

// Lays the text out in lines that fit the box's width (a Rect: box.width + 1 columns). Lines
// break after spaces (which vanish at the break), after hyphens, between two CJK ideographs or
// kana, and at every line feed; a word wider than the box breaks before the character that
// does not fit (a character wider than the box stands alone). A box narrower than one column
// holds nothing.
TextBoxSize measureTextBox(const BitmapFont& font, const char* text, Rect box);
// Draws the lines measureTextBox lays out, in a colour as drawFontTextColored draws, the first
// at the box's top, each aligned in the box's width. Lines below the box are drawn unless
// TEXT_CLIP keeps every pixel inside the box. Returns what measureTextBox returns.
TextBoxSize drawTextBox(const BitmapFont& font, const char* text, Image& target, Rect box, int32_t alignment,
                        uint32_t color);

}  // namespace kst
