#pragma once
// Renders the characters of a font into glyph cells: coverage bitmaps placed relative to
// the pen, ready to be packed onto a sheet.

#include <cstdint>
#include <vector>

#include "font_face.h"

namespace kbf {

struct GlyphCell {
    int32_t code = 0;
    int32_t width = 0;    // also the advance the engine measures
    int32_t height = 0;
    int32_t offsetX = 0;  // from the pen to the cell's left edge
    int32_t offsetY = 0;  // from the line's top to the cell's top edge
    std::vector<uint8_t> coverage;  // width × height alphas, row by row
};

struct RenderedGlyphs {
    std::vector<GlyphCell> cells;  // ascending code
    int32_t spaceWidth = 0;
};

// Codes the font has no glyph for, and glyphs that would neither draw nor move the pen,
// are left out. The space (code 32) becomes the space width rather than a cell.
bool renderGlyphCells(const FontFace& font, const std::vector<int32_t>& codes, RenderedGlyphs& rendered,
                      std::string& error);

}  // namespace kbf
