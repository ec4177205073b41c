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

// The columns [first, end) of one glyph row that hold ink (alpha above 0); first == end for a
// row without. Alpha-blended text draws only these: a pixel of alpha 0 leaves its target as it
// was, and most of a glyph's rectangle is such pixels.
struct InkSpan {
    int32_t first = 0;
    int32_t end = 0;
};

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
    // The ink of each glyph's rows, read from `sheet` when the font was loaded: glyph i's rows
    // start at inkRows[inkRowsAt[i]]; -1 for a glyph whose rectangle is not wholly inside a
    // sheet of 4-byte pixels (it is drawn whole).
    const ImageBuffer* sheet = nullptr;
    int32_t sheetWidth = 0, sheetHeight = 0;
    std::vector<int32_t> inkRowsAt;
    std::vector<InkSpan> inkRows;
};

// The ink rows of glyph `index` of the font, or null when they are not known (the font was not
// loaded, or its sheet or tables were replaced since). A sheet whose pixels a game paints over
// in place keeps the ink of its load: load the font again after that.
const InkSpan* glyphInk(const BitmapFont& font, int32_t index);

// Builds (or rebuilds) the font's index for its current tables; without memory for it the
// font keeps scanning.
void indexFontTables(BitmapFont& font);
// Frees the font's index.
void dropFontIndex(BitmapFont& font);

}  // namespace kst
