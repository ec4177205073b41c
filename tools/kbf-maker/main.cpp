// kbf-maker: turns a TrueType or OpenType font into a KBF bitmap font (see --help).

#include <cstdio>
#include <string>
#include <vector>

#include "font_face.h"
#include "glyph_cells.h"
#include "kst/assets/font/font_encode.h"
#include "kerning.h"
#include "options.h"
#include "png_encode.h"
#include "sheet_packing.h"

namespace {

std::vector<uint8_t> drawSheet(const std::vector<kbf::GlyphCell>& cells, const kbf::SheetLayout& layout) {
    std::vector<uint8_t> sheet(static_cast<size_t>(layout.width) * layout.height, 0);
    for (size_t i = 0; i < cells.size(); ++i) {
        const kbf::GlyphCell& cell = cells[i];
        for (int32_t y = 0; y < cell.height; ++y) {
            const uint8_t* from = cell.coverage.data() + static_cast<size_t>(y) * cell.width;
            std::copy(from, from + cell.width,
                      sheet.begin() + static_cast<size_t>(layout.y[i] + y) * layout.width + layout.x[i]);
        }
    }
    return sheet;
}

std::vector<kst::FontGlyph> glyphRecords(const std::vector<kbf::GlyphCell>& cells, const kbf::SheetLayout& layout) {
    std::vector<kst::FontGlyph> glyphs;
    for (size_t i = 0; i < cells.size(); ++i) {
        const kbf::GlyphCell& c = cells[i];
        glyphs.push_back({c.code, layout.x[i], layout.y[i], c.width, c.height, c.offsetX, c.offsetY});
    }
    return glyphs;
}

kst::KbfMetrics fontMetrics(const kbf::Options& options, const kbf::FontFace& face, int32_t spaceWidth) {
    kst::KbfMetrics metrics;
    metrics.lineHeight = kbf::lineHeightPixels(face);
    metrics.lineSpacing = options.lineSpacing;
    metrics.charSpacing = options.charSpacing;
    metrics.paddingTop = options.paddingTop;
    metrics.paddingLeft = options.paddingLeft;
    metrics.paddingRight = options.paddingRight;
    metrics.paddingBottom = options.paddingBottom;
    metrics.spaceWidth = spaceWidth;
    metrics.tabWidth = spaceWidth;
    metrics.tabSize = options.tabSize;
    return metrics;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "kbf-maker: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    kbf::Options options;
    std::string error;
    if (!kbf::parseOptions(argc, argv, options, error)) return fail(error + " (see kbf-maker --help)");
    if (options.helpAsked) {
        std::fputs(kbf::HELP_TEXT, stdout);
        return 0;
    }
    kbf::FontFace face;
    kbf::RenderedGlyphs rendered;
    if (!kbf::openFontFace(options.fontPath, options.pixelSize, face, error) ||
        !kbf::renderGlyphCells(face, options.codes, rendered, error)) {
        return fail(error);
    }
    if (rendered.cells.empty()) return fail("the font has none of the characters asked for");

    const kbf::SheetLayout layout = kbf::packGlyphCells(rendered.cells, options.sheetGap);
    std::vector<uint8_t> png;
    if (!kbf::encodeWhitePng(drawSheet(rendered.cells, layout), layout.width, layout.height, png, error)) {
        return fail(error);
    }
    const std::vector<kst::KerningPair> pairs = kbf::readKerningPairs(face, options.codes);
    const std::vector<uint8_t> kbfBytes = kst::encodeKbf(fontMetrics(options, face, rendered.spaceWidth), png,
                                                         glyphRecords(rendered.cells, layout), pairs);
    if (!writeFile(options.outputPath, kbfBytes)) return fail("cannot write " + options.outputPath);
    if (!options.sheetPath.empty() && !writeFile(options.sheetPath, png)) return fail("cannot write " + options.sheetPath);
    std::printf("%s: %zu glyphs on a %d x %d sheet, %zu kerning pairs, line height %d, %zu bytes\n",
                options.outputPath.c_str(), rendered.cells.size(), layout.width, layout.height, pairs.size(),
                kbf::lineHeightPixels(face), kbfBytes.size());
    return 0;
}
