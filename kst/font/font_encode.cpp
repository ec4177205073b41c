/*
 * Builds a font file as one growing byte vector, each section appended after the last and each
 * table preceded by its count, so offsets follow from the sizes already written.
 */
#include "kst/font/font_encode.h"

namespace kst {

namespace {

// Shifting an unsigned value gives the low byte first on any host: 300 becomes 2C 01 00 00 and -2
// becomes FE FF FF FF.
void put32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

}  // namespace

std::vector<uint8_t> encodeKbf(const KbfMetrics& metrics, const std::vector<uint8_t>& png,
                               const std::vector<FontGlyph>& glyphs, const std::vector<KerningPair>& pairs) {
    std::vector<uint8_t> out(KBF_MAGIC, KBF_MAGIC + 4);
    put32(out, KBF_VERSION);
    // This order must match the loader's METRICS table, since the file carries no field names.
    for (int32_t metric : {metrics.reservedMetric, metrics.lineHeight, metrics.lineSpacing, metrics.charSpacing,
                           metrics.paddingTop, metrics.paddingLeft, metrics.paddingRight, metrics.paddingBottom,
                           metrics.spaceWidth, metrics.tabWidth, metrics.tabSize}) {
        put32(out, metric);
    }
    put32(out, static_cast<int32_t>(png.size()));
    out.insert(out.end(), png.begin(), png.end());
    put32(out, static_cast<int32_t>(glyphs.size()));
    // Seven fields of four bytes make the 28-byte record the loader steps by. The order is written
    // as given, not sorted here.
    for (const FontGlyph& g : glyphs) {
        for (int32_t field : {g.code, g.sourceX, g.sourceY, g.width, g.height, g.offsetX, g.offsetY}) put32(out, field);
    }
    put32(out, static_cast<int32_t>(pairs.size()));
    for (const KerningPair& pair : pairs) {
        for (int32_t field : {pair.first, pair.second, pair.amount}) put32(out, field);
    }
    return out;
}

}  // namespace kst
