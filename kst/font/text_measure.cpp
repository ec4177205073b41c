#include <algorithm>

#include "kst/font/text.h"
#include "kst/font/text_pen.h"

namespace kst {

namespace {

int64_t measureLine(const BitmapFont& font, std::string_view line) {
    int64_t width = 0;
    uint8_t previous = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto code = static_cast<uint8_t>(line[i]);
        const int32_t position = static_cast<int32_t>(i) + 1;
        const int32_t glyph = findGlyph(font, code);
        width += glyph >= 0 ? int64_t{font.glyphs[glyph].width} + font.charSpacing
                            : advanceWithoutGlyph(font, code, position);
        if (position > 1) {
            const int32_t pair = findKerningPair(font, previous, code);
            if (pair >= 0) width += font.kerningPairs[pair].amount;
        }
        previous = code;
    }
    return width;
}

}  // namespace

int32_t fontTextWidth(const BitmapFont& font, const char* text) {
    const std::vector<std::string_view> lines = splitLines(text, "\n");
    int64_t widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int64_t width = measureLine(font, lines[i]);
        widest = i == 0 ? width : std::max(widest, width);
    }
    return saturateToInt32(int64_t{font.paddingLeft} + widest + font.paddingRight - font.charSpacing);
}

int32_t fontTextHeight(const BitmapFont& font, const char* text) {
    const int64_t lines = int64_t{countOccurrences(text, "\n")} + 1;
    return saturateToInt32(int64_t{font.paddingTop} + lines * font.lineHeight + (lines - 1) * font.lineSpacing +
                           font.paddingBottom);
}

}  // namespace kst
