#include "kst/font/default_font.h"

#include <mutex>

#include "kst/font/default_font_data.h"
#include "kst/font/text.h"

namespace kst {

const BitmapFont& defaultFont() {
    static BitmapFont font;
    static std::mutex loading;
    // A font loaded before any window existed has no sheet: load it again once one may.
    const std::lock_guard<std::mutex> hold(loading);
    if (!font.glyphSheet.buffer) loadFontMemory(font, DEFAULT_FONT_KBF, DEFAULT_FONT_KBF_SIZE);
    return font;
}

void drawText(Image& target, const char* text, int32_t x, int32_t y, uint32_t color) {
    drawFontTextColored(defaultFont(), text, target, x, y, color);
}

}  // namespace kst
