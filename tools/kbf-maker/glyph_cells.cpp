#include "glyph_cells.h"

#include <algorithm>
#include <cstdlib>

namespace kbf {

namespace {

constexpr int32_t SPACE = 32;

int32_t advancePixels(const FT_GlyphSlot slot) { return static_cast<int32_t>((slot->advance.x + 32) >> 6); }

// The cell spans the pen's advance and any ink that reaches past it, so drawing advances by
// the true advance unless the ink overhangs on the right, and nothing is clipped.
GlyphCell cellFromSlot(int32_t code, const FT_GlyphSlot slot, int32_t ascender) {
    const FT_Bitmap& bitmap = slot->bitmap;
    const int32_t inkWidth = static_cast<int32_t>(bitmap.width);
    const int32_t inkHeight = static_cast<int32_t>(bitmap.rows);
    const int32_t advance = advancePixels(slot);
    const bool blank = inkWidth == 0 || inkHeight == 0;

    GlyphCell cell;
    cell.code = code;
    const int32_t left = blank ? 0 : std::min(0, slot->bitmap_left);
    const int32_t right = blank ? advance : std::max(advance, slot->bitmap_left + inkWidth);
    cell.offsetX = left;
    cell.width = right - left;
    // A blank glyph keeps one transparent row: a rectangle height of 0 would mean the whole sheet.
    cell.height = blank ? 1 : inkHeight;
    cell.offsetY = blank ? 0 : ascender - slot->bitmap_top;
    cell.coverage.assign(static_cast<size_t>(cell.width) * cell.height, 0);
    if (blank) return cell;

    const int32_t pitch = std::abs(bitmap.pitch);
    const int32_t inkLeft = slot->bitmap_left - left;
    for (int32_t y = 0; y < inkHeight; ++y) {
        const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(y) * pitch;
        std::copy(source, source + inkWidth, cell.coverage.begin() + y * cell.width + inkLeft);
    }
    return cell;
}

}  // namespace

bool renderGlyphCells(const FontFace& font, const std::vector<int32_t>& codes, RenderedGlyphs& rendered,
                      std::string& error) {
    const int32_t ascender = ascenderPixels(font);
    // A font without a space glyph still needs a word gap: a third of the em is usual.
    rendered.spaceWidth = static_cast<int32_t>(font.face->size->metrics.x_ppem / 3);
    for (int32_t code : codes) {
        const FT_UInt index = FT_Get_Char_Index(font.face, static_cast<FT_ULong>(code));
        if (index == 0) continue;
        if (FT_Load_Glyph(font.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
            error = "cannot render character " + std::to_string(code);
            return false;
        }
        const FT_GlyphSlot slot = font.face->glyph;
        if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && slot->bitmap.rows > 0) {
            error = "character " + std::to_string(code) + " did not render as a grey-level bitmap";
            return false;
        }
        if (code == SPACE) {
            rendered.spaceWidth = advancePixels(slot);
            continue;
        }
        GlyphCell cell = cellFromSlot(code, slot, ascender);
        if (cell.width > 0) rendered.cells.push_back(std::move(cell));
    }
    return true;
}

}  // namespace kbf
