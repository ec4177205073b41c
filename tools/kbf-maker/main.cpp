// kbf-maker: turns a TrueType or OpenType font into a KBF bitmap font (see --help).

#include <cstdio>
#include <string>
#include <vector>

#include "font_face.h"
#include "glyph_cells.h"
#include "kst/font/font_encode.h"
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

kst::KbfMetrics fontMetrics(const kbf::Options& options, const kbf::RenderedGlyphs& rendered) {
    const int32_t spaceWidth = rendered.spaceWidth;
    kst::KbfMetrics metrics;
    metrics.lineHeight = rendered.lineHeight;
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

// Exit statuses: a bad command line or an output that cannot be written is 1; a font that
// cannot become a KBF font (unreadable, colour pictures, none of the characters) is 2, so a
// script going through many fonts can tell a refusal from a fault.
constexpr int BAD_USE = 1;
constexpr int FONT_REFUSED = 2;

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "kbf-maker: %s\n", message.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    kbf::Options options;
    std::string error;
    if (!kbf::parseOptions(argc, argv, options, error)) return fail(error + " (see kbf-maker --help)", BAD_USE);
    if (options.helpAsked) {
        std::fputs(kbf::HELP_TEXT, stdout);
        return 0;
    }
    kbf::FontFace face;
    kbf::RenderedGlyphs rendered;
    if (!kbf::openFontFace(options.fontPath, options.pixelSize, options.codes, face, error)) {
        return fail(error, FONT_REFUSED);
    }
    if (!kbf::renderGlyphCells(face, options.codes, rendered, error)) return fail(error, FONT_REFUSED);
    if (rendered.cells.empty()) {
        return fail("the font has none of the characters asked for: choose other codes with --chars", FONT_REFUSED);
    }

    const kbf::SheetLayout layout = kbf::packGlyphCells(rendered.cells, options.sheetGap);
    std::vector<uint8_t> png;
    if (!kbf::encodeWhitePng(drawSheet(rendered.cells, layout), layout.width, layout.height, png, error)) {
        return fail(error, BAD_USE);
    }
    const std::vector<kst::KerningPair> pairs = kbf::readKerningPairs(face, options.codes);
    const std::vector<uint8_t> kbfBytes = kst::encodeKbf(fontMetrics(options, rendered), png,
                                                         glyphRecords(rendered.cells, layout), pairs);
    if (!writeFile(options.outputPath, kbfBytes)) return fail("cannot write " + options.outputPath, BAD_USE);
    // Only a font that was made gets its notes: a refusal is one line, whatever the font.
    for (const std::string& note : face.notes) std::fprintf(stderr, "kbf-maker: %s\n", note.c_str());
    if (!options.sheetPath.empty() && !writeFile(options.sheetPath, png)) return fail("cannot write " + options.sheetPath, BAD_USE);
    std::printf("%s: %d pixels, %zu glyphs on a %d x %d sheet, %zu kerning pairs, line height %d, %zu bytes\n",
                options.outputPath.c_str(), face.pixelSize, rendered.cells.size(), layout.width, layout.height,
                pairs.size(), rendered.lineHeight, kbfBytes.size());
    return 0;
}
