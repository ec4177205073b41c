#pragma once
// Pen movement shared by text measuring and drawing.

#include <cstdint>

#include "kst/assets/font/bitmap_font.h"

namespace kst {

// How far a character without a glyph moves the pen at `position` (counted from 1) of its
// line: spaces and tabs by the font's metrics, anything else not at all.
int32_t advanceWithoutGlyph(const BitmapFont& font, uint8_t code, int32_t position);

}  // namespace kst
