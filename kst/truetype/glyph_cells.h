#pragma once
// Renders the characters of a font into glyph cells: coverage bitmaps placed relative to
// the pen and to a line box that holds all of their ink, ready to be packed onto a sheet.

#include <cstdint>
#include <string>
#include <vector>

#include "kst/truetype/font_face.h"

namespace kst::kbf {

struct GlyphCell {
    int32_t code = 0;
    int32_t width = 0;    // also the advance the engine measures
    int32_t height = 0;   // from the first to the last row with ink
    int32_t offsetX = 0;  // from the pen to the cell's left edge
    int32_t offsetY = 0;  // from the line's top to the cell's top edge
    int32_t top = 0;      // rows of the cell above the baseline
    bool blank = true;    // no ink: one transparent row that only moves the pen
    std::vector<uint8_t> coverage;  // width × height alphas, row by row
};

struct RenderedGlyphs {
    std::vector<GlyphCell> cells;  // ascending code
    int32_t spaceWidth = 0;
    // The line box: the font's ascender and descender, grown until every cell's ink fits, so
    // text drawn at y puts no ink above y nor at or below y + lineHeight.
    int32_t ascent = 0;  // from the line's top to the baseline
    int32_t lineHeight = 0;
};

// Codes the font has no glyph for, and glyphs that would neither draw nor move the pen,
// are left out. The space (code 32) becomes the space width rather than a cell. On failure
// `error` says which character failed and what to do.
bool renderGlyphCells(const FontFace& font, const std::vector<int32_t>& codes, RenderedGlyphs& rendered,
                      std::string& error);

}  // namespace kst::kbf
