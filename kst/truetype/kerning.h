#pragma once
// Kerning pairs of a font, rounded to whole pixels.

#include <cstdint>
#include <vector>

#include "kst/truetype/font_face.h"
#include "kst/font/font_format.h"

namespace kst::kbf {

// Every ordered pair of the given codes whose kerning rounds to a non-zero amount, sorted by
// first code, then second. A font with OpenType positioning (GPOS) is asked through HarfBuzz
// what its own layout does to each pair in the pair's script; any other font gives the pairs of its
// legacy kerning table. Empty when the font has neither.
std::vector<kst::KerningPair> readKerningPairs(const FontFace& font, const std::vector<int32_t>& codes);

}  // namespace kst::kbf
