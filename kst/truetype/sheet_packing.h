#pragma once
// Places glyph cells on one sheet, in rows of cells of falling height.

#include <cstdint>
#include <vector>

#include "kst/truetype/glyph_cells.h"

namespace kst::kbf {

struct SheetLayout {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> x;  // top-left corner of each cell, in the cells' order
    std::vector<int32_t> y;
};

// Every cell keeps `gap` blank pixels to its right and below it. Every sheet width is tried.
SheetLayout packGlyphCells(const std::vector<GlyphCell>& cells, int32_t gap);

}  // namespace kst::kbf
