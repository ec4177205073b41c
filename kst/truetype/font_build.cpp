/*
 * Builds a whole KBF font in memory from a font file. The face is opened and its glyphs rendered
 * into cells, the cells are packed and copied onto one sheet, and the sheet becomes a PNG that is
 * embedded with metrics, glyph records and kerning pairs. Cells and layout positions are matched
 * by index, so neither may be reordered between packing and the last use.
 */
#include "kst/truetype/font_build.h"

#include <algorithm>

#include "kst/font/font_encode.h"
#include "kst/truetype/font_face.h"
#include "kst/truetype/glyph_cells.h"
#include "kst/truetype/kerning.h"
#include "kst/truetype/png_encode.h"
#include "kst/truetype/sheet_packing.h"

namespace kst::kbf {

namespace {

// One coverage byte per pixel, row by row. The sheet starts at 0, so gaps between cells stay
// empty.
std::vector<uint8_t> drawSheet(const std::vector<GlyphCell>& cells, const SheetLayout& layout) {
    std::vector<uint8_t> sheet(static_cast<size_t>(layout.width) * layout.height, 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        const GlyphCell& cell = cells[i];
        for (int32_t y = 0; y < cell.height; ++y) {
            const uint8_t* from = cell.coverage.data() + static_cast<size_t>(y) * cell.width;
            // On a sheet 64 wide, row 2 of a cell placed at x 10, y 3 starts at (3 + 2) · 64 + 10
            // = 330.
            std::copy(from, from + cell.width,
                      sheet.begin() + static_cast<size_t>(layout.y[i] + y) * layout.width + layout.x[i]);
        }
    }
    return sheet;
}

// Records keep the order of the cells, which follows the order of the requested codes.
std::vector<FontGlyph> glyphRecords(const std::vector<GlyphCell>& cells, const SheetLayout& layout) {
    std::vector<FontGlyph> glyphs;
    for (size_t i = 0; i < cells.size(); ++i) {
        const GlyphCell& c = cells[i];
        glyphs.push_back({c.code, layout.x[i], layout.y[i], c.width, c.height, c.offsetX, c.offsetY});
    }
    return glyphs;
}

KbfMetrics fontMetrics(const BuildSettings& settings, const RenderedGlyphs& rendered) {
    const int32_t spaceWidth = rendered.spaceWidth;
    KbfMetrics metrics;
    metrics.lineHeight = rendered.lineHeight;
    metrics.lineSpacing = settings.lineSpacing;
    metrics.charSpacing = settings.charSpacing;
    metrics.paddingTop = settings.paddingTop;
    metrics.paddingLeft = settings.paddingLeft;
    metrics.paddingRight = settings.paddingRight;
    metrics.paddingBottom = settings.paddingBottom;
    metrics.spaceWidth = spaceWidth;
    metrics.tabWidth = spaceWidth;
    metrics.tabSize = settings.tabSize;
    return metrics;
}

}  // namespace

BuildResult buildKbfFont(const std::string& fontPath, const BuildSettings& settings, BuiltFont& built,
                         std::string& error) {
    // Owns the FreeType handles until return, so kerning can still be read from it after
    // rendering.
    FontFace face;
    RenderedGlyphs rendered;
    if (!openFontFace(fontPath, settings.pixelSize, settings.codes, face, error)) return BUILD_REFUSED;
    if (!renderGlyphCells(face, settings.codes, rendered, error)) return BUILD_REFUSED;
    // Asking for the space alone also ends here, because the renderer takes only a width from it
    // and makes no cell.
    if (rendered.cells.empty()) {
        error = "the font has none of the characters asked for: choose other characters";
        return BUILD_REFUSED;
    }
    const SheetLayout layout = packGlyphCells(rendered.cells, settings.sheetGap);
    // Must precede encodeKbf, which takes the finished PNG bytes.
    if (!encodeWhitePng(drawSheet(rendered.cells, layout), layout.width, layout.height, built.png, error)) {
        return BUILD_FAULT;
    }
    const std::vector<KerningPair> pairs = readKerningPairs(face, settings.codes);
    built.kbf = encodeKbf(fontMetrics(settings, rendered), built.png, glyphRecords(rendered.cells, layout), pairs);
    // Taken from the face, not the settings: a bitmap font may have been set to another size.
    built.pixelSize = face.pixelSize;
    built.glyphCount = static_cast<int32_t>(rendered.cells.size());
    built.sheetWidth = layout.width;
    built.sheetHeight = layout.height;
    built.kerningCount = static_cast<int32_t>(pairs.size());
    built.lineHeight = rendered.lineHeight;
    built.notes = face.notes;
    return BUILD_DONE;
}

}  // namespace kst::kbf
