/*
 * Turns text into pixel sizes: width from the measured lines, height from the number of line
 * breaks alone.
 */
#include <algorithm>

#include "kst/font/text.h"
#include "kst/font/text_pen.h"

namespace kst {

namespace {

int32_t textWidth(const BitmapFont& font, const char* text, TextEncoding encoding) {
    const std::vector<std::string_view> lines = splitLines(text, "\n");
    int64_t widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int64_t width = measureLine(font, lines[i], encoding);
        // The first width replaces the starting 0, so widths -5 and -3 give -3, not 0.
        widest = i == 0 ? width : std::max(widest, width);
    }
    // Every glyph brought its own charSpacing, so the last one comes off: two glyphs 5 wide with
    // spacing 1 give 11 unpadded.
    return saturateToInt32(int64_t{font.paddingLeft} + widest + font.paddingRight - font.charSpacing);
}

}  // namespace

int32_t fontTextWidth(const BitmapFont& font, const char* text) { return textWidth(font, text, TextEncoding::UTF8); }

int32_t fontTextWidthLatin1(const BitmapFont& font, const char* text) {
    return textWidth(font, text, TextEncoding::LATIN1);
}

int32_t fontTextHeight(const BitmapFont& font, const char* text) {
    // "a\n" counts two lines here, though splitLines gives one.
    const int64_t lines = int64_t{countOccurrences(text, "\n")} + 1;
    return saturateToInt32(int64_t{font.paddingTop} + lines * font.lineHeight + (lines - 1) * font.lineSpacing +
                           font.paddingBottom);
}

}  // namespace kst
