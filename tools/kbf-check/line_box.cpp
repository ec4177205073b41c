#include "line_box.h"

#include <algorithm>
#include <string>

#include "kst/font/text.h"

namespace kbfcheck {

namespace {

// Room on every side of the line for ink that strays, so that straying ink is seen rather
// than clipped.
bool drawnInkRows(const kst::BitmapFont& font, const kst::FontGlyph& glyph, InkRows& ink) {
    const int32_t margin = std::max(font.lineHeight, 1) + glyph.height + std::abs(glyph.offsetY) + 2;
    const int32_t width = 2 * (std::abs(glyph.offsetX) + std::abs(font.paddingLeft) + glyph.width + 2);
    kst::Image target(width, 2 * margin + font.lineHeight + 2 * std::abs(font.paddingTop), 0x00000000, 32);
    if (!target.buffer) return false;
    const char text[2] = {static_cast<char>(glyph.code), '\0'};
    const int32_t lineTop = margin + font.paddingTop;
    kst::drawFontTextOnImage(font, text, target, width / 2 - glyph.width / 2, margin, kst::BLEND_COPY);

    ink = InkRows{};
    ink.code = glyph.code;
    ink.first = target.height;
    for (int32_t y = 0; y < target.height; ++y) {
        for (int32_t x = 0; x < target.width; ++x) {
            if (kst::getAlpha(target, {x, y}) == 0) continue;
            ink.first = std::min(ink.first, y - lineTop);
            ink.last = std::max(ink.last, y - lineTop);
        }
    }
    return true;
}

}  // namespace

bool glyphInkRows(const kst::BitmapFont& font, std::vector<InkRows>& rows) {
    rows.clear();
    for (int32_t i = 0; i < font.glyphCount; ++i) {
        // Text is bytes and a zero byte ends it: such a glyph can never be drawn.
        if (font.glyphs[i].code <= 0 || font.glyphs[i].code > 255) continue;
        InkRows ink;
        if (!drawnInkRows(font, font.glyphs[i], ink)) return false;
        rows.push_back(ink);
    }
    return true;
}

bool insideLineBox(const InkRows& ink, int32_t lineHeight) {
    return ink.first > ink.last || (ink.first >= 0 && ink.last < lineHeight);
}

}  // namespace kbfcheck
