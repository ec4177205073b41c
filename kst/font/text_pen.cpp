#include "kst/font/text_pen.h"

namespace kst {

namespace {

constexpr int32_t TAB = 9;
constexpr int32_t SPACE = 32;

}  // namespace

int64_t advanceWithoutGlyph(const BitmapFont& font, int32_t code, int32_t position) {
    if (code == SPACE) return int64_t{font.spaceWidth} + font.charSpacing;
    // Tab stops every tabSize positions; without stops (tabSize 0 or less) there is nowhere to go.
    if (code == TAB && font.tabSize > 0) return (int64_t{font.tabSize} - position % font.tabSize) * font.tabWidth;
    return 0;
}

int32_t replacementCode(const BitmapFont& font) {
    const auto replacement = static_cast<int32_t>(REPLACEMENT_CHARACTER);
    return findGlyph(font, replacement) >= 0 ? replacement : '?';
}

int64_t measureLine(const BitmapFont& font, std::string_view line, TextEncoding encoding) {
    LineMeter meter(font);
    int64_t width = 0;
    forEachCharacter(font, line, encoding, [&](int32_t code, int32_t, std::string_view) { width = meter.add(code); });
    return width;
}

}  // namespace kst
