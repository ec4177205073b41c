#pragma once
// Pen movement shared by text measuring and drawing. The pen moves in 64 bits: a font's
// metrics are any 32-bit values the file holds, and a few of them added together, or one
// multiplied by a tab's columns, overflow 32 bits.

#include <cstdint>
#include <limits>

#include "kst/font/bitmap_font.h"

namespace kst {

// How far a character without a glyph moves the pen at `position` (counted from 1) of its
// line: spaces and tabs by the font's metrics, anything else not at all.
int64_t advanceWithoutGlyph(const BitmapFont& font, uint8_t code, int32_t position);

// A measure in 32 bits, held at the nearest end when it lies beyond them.
inline int32_t saturateToInt32(int64_t value) {
    constexpr int64_t LOWEST = std::numeric_limits<int32_t>::min();
    constexpr int64_t HIGHEST = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value < LOWEST ? LOWEST : value > HIGHEST ? HIGHEST : value);
}

}  // namespace kst
