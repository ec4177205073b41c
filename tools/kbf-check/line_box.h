#pragma once
// The line box rule of a KBF font: text drawn with its line's top at y puts no ink above y
// and none at or below y + lineHeight.

#include <cstdint>
#include <vector>

#include "kst/font/bitmap_font.h"

namespace kbfcheck {

struct InkRows {
    int32_t code = 0;
    int32_t first = 0;  // rows from the line's top; first > last when the glyph draws no ink
    int32_t last = -1;
};

// Draws every glyph of the font alone with the engine and reports the rows its ink lands on,
// counted from the top of the line it was drawn on. False when no image could be made to
// draw on (the platform's window must be open).
bool glyphInkRows(const kst::BitmapFont& font, std::vector<InkRows>& rows);

bool insideLineBox(const InkRows& ink, int32_t lineHeight);

}  // namespace kbfcheck
