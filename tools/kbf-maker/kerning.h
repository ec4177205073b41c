#pragma once
// Kerning pairs of the font's kerning table, rounded to whole pixels.

#include <cstdint>
#include <vector>

#include "font_face.h"
#include "kst/assets/font/font_format.h"

namespace kbf {

// Every ordered pair of the given codes whose kerning rounds to a non-zero amount,
// sorted by first code, then second. Empty when the font has no kerning table.
std::vector<kst::KerningPair> readKerningPairs(const FontFace& font, const std::vector<int32_t>& codes);

}  // namespace kbf
