#include "kst/truetype/glyph_cells.h"

#include FT_BITMAP_H

#include <algorithm>
#include <cstdlib>

namespace kst::kbf {

namespace {

constexpr int32_t SPACE = 32;

int32_t advancePixels(const FT_GlyphSlot slot) { return static_cast<int32_t>((slot->advance.x + 32) >> 6); }

// One alpha byte per pixel, whatever the bitmap's depth: bitmap fonts give one bit a pixel.
struct Coverage {
    int32_t width = 0;
    int32_t rows = 0;
    std::vector<uint8_t> alpha;

    bool inkInRow(int32_t y) const {
        const auto row = alpha.begin() + static_cast<ptrdiff_t>(y) * width;
        return std::any_of(row, row + width, [](uint8_t a) { return a != 0; });
    }
};

bool slotCoverage(FT_Library library, const FT_Bitmap& bitmap, Coverage& coverage) {
    coverage.width = static_cast<int32_t>(bitmap.width);
    coverage.rows = static_cast<int32_t>(bitmap.rows);
    coverage.alpha.assign(static_cast<size_t>(coverage.width) * coverage.rows, 0);
    if (coverage.alpha.empty()) return true;
    FT_Bitmap gray;
    FT_Bitmap_Init(&gray);
    const bool converted = FT_Bitmap_Convert(library, &bitmap, &gray, 1) == 0;
    if (converted) {
        const int32_t top = std::max(1, static_cast<int32_t>(gray.num_grays) - 1);
        for (int32_t y = 0; y < coverage.rows; ++y) {
            const unsigned char* source = gray.buffer + static_cast<ptrdiff_t>(y) * std::abs(gray.pitch);
            for (int32_t x = 0; x < coverage.width; ++x) {
                coverage.alpha[static_cast<size_t>(y) * coverage.width + x] =
                    static_cast<uint8_t>(std::min(255, source[x] * 255 / top));
            }
        }
    }
    FT_Bitmap_Done(library, &gray);
    return converted;
}

// The cell spans the pen's advance and any ink that reaches past it, so drawing advances by
// the true advance unless the ink overhangs on the right, and nothing is clipped. Rows
// without ink are cut from top and bottom: bitmap fonts give whole character cells, and only
// ink has to fit the line box.
GlyphCell cellFromSlot(int32_t code, const FT_GlyphSlot slot, const Coverage& ink) {
    const int32_t advance = advancePixels(slot);
    int32_t first = 0;
    int32_t last = ink.rows - 1;
    while (first <= last && !ink.inkInRow(first)) ++first;
    while (last >= first && !ink.inkInRow(last)) --last;

    GlyphCell cell;
    cell.code = code;
    cell.blank = first > last;
    const int32_t left = cell.blank ? 0 : std::min(0, slot->bitmap_left);
    const int32_t right = cell.blank ? advance : std::max(advance, slot->bitmap_left + ink.width);
    cell.offsetX = left;
    cell.width = right - left;
    // A blank glyph keeps one transparent row: a rectangle height of 0 would mean the whole sheet.
    cell.height = cell.blank ? 1 : last - first + 1;
    cell.top = cell.blank ? 0 : slot->bitmap_top - first;
    cell.coverage.assign(static_cast<size_t>(cell.width) * cell.height, 0);
    if (cell.blank) return cell;

    const int32_t inkLeft = slot->bitmap_left - left;
    for (int32_t y = 0; y < cell.height; ++y) {
        const auto source = ink.alpha.begin() + static_cast<ptrdiff_t>(first + y) * ink.width;
        std::copy(source, source + ink.width, cell.coverage.begin() + y * cell.width + inkLeft);
    }
    return cell;
}

// Size metrics are 26.6 fixed point; round outwards so the font's own line is kept whole.
void placeInLineBox(const FontFace& font, RenderedGlyphs& rendered) {
    int32_t above = static_cast<int32_t>((font.face->size->metrics.ascender + 63) >> 6);
    int32_t below = static_cast<int32_t>(-(font.face->size->metrics.descender >> 6));
    for (const GlyphCell& cell : rendered.cells) {
        if (cell.blank) continue;
        above = std::max(above, cell.top);
        below = std::max(below, cell.height - cell.top);
    }
    rendered.ascent = above;
    rendered.lineHeight = above + below;
    for (GlyphCell& cell : rendered.cells) cell.offsetY = cell.blank ? 0 : above - cell.top;
}

}  // namespace

bool renderGlyphCells(const FontFace& font, const std::vector<int32_t>& codes, RenderedGlyphs& rendered,
                      std::string& error) {
    // A font without a space glyph still needs a word gap: a third of the em is usual.
    rendered.spaceWidth = static_cast<int32_t>(font.face->size->metrics.x_ppem / 3);
    for (int32_t code : codes) {
        const FT_UInt index = glyphIndex(font, code);
        if (index == 0) continue;
        Coverage ink;
        if (FT_Load_Glyph(font.face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0 ||
            !slotCoverage(font.library, font.face->glyph->bitmap, ink)) {
            error = "character " + std::to_string(code) + " does not render: leave it out with --chars";
            return false;
        }
        if (code == SPACE) {
            rendered.spaceWidth = advancePixels(font.face->glyph);
            continue;
        }
        GlyphCell cell = cellFromSlot(code, font.face->glyph, ink);
        if (cell.width > 0) rendered.cells.push_back(std::move(cell));
    }
    placeInLineBox(font, rendered);
    return true;
}

}  // namespace kst::kbf
