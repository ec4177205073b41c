#pragma once
// The index a loaded font keeps beside its tables, so that finding a glyph or a kerning pair
// takes the same few steps whatever the font's size: open-addressed hash tables from codes
// (and pairs of codes) to table positions.
//
// It gives exactly what the sorted tables' linear scans give: the first record that matches.
// A table that is not sorted (a hand-made file) gets no index, and its lookups scan.

#include <cstdint>
#include <vector>

#include "kst/font/bitmap_font.h"

namespace kst {

struct FontLookup {
    // The tables the index was built for; a font whose tables were replaced since scans.
    const FontGlyph* glyphs = nullptr;
    int32_t glyphCount = 0;
    const KerningPair* kerningPairs = nullptr;
    int32_t kerningCount = 0;
    bool glyphsIndexed = false;
    bool pairsIndexed = false;
    uint32_t glyphMask = 0;
    uint32_t pairMask = 0;
    std::vector<int32_t> glyphSlots;  // table positions, -1 for an empty slot
    std::vector<int32_t> pairSlots;
};

// Builds (or rebuilds) the font's index for its current tables; without memory for it the
// font keeps scanning.
void indexFontTables(BitmapFont& font);
// Frees the font's index.
void dropFontIndex(BitmapFont& font);

}  // namespace kst
