#include "kst/font/text_pen.h"

namespace kst {

namespace {

constexpr uint8_t TAB = 9;
constexpr uint8_t SPACE = 32;

}  // namespace

int64_t advanceWithoutGlyph(const BitmapFont& font, uint8_t code, int32_t position) {
    if (code == SPACE) return int64_t{font.spaceWidth} + font.charSpacing;
    // Tab stops every tabSize positions; without stops (tabSize 0 or less) there is nowhere to go.
    if (code == TAB && font.tabSize > 0) return (int64_t{font.tabSize} - position % font.tabSize) * font.tabWidth;
    return 0;
}

}  // namespace kst
