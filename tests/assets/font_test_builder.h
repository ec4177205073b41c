#pragma once
// Builds KBF blocks and small fonts for the font and text tests.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "kst/assets/bitmap_font.h"

namespace kst::test {

struct KbfMetrics {
    int32_t reservedMetric = 0;
    int32_t lineHeight = 0;
    int32_t lineSpacing = 0;
    int32_t charSpacing = 0;
    int32_t paddingTop = 0;
    int32_t paddingLeft = 0;
    int32_t paddingRight = 0;
    int32_t paddingBottom = 0;
    int32_t spaceWidth = 0;
    int32_t tabWidth = 0;
    int32_t tabSize = 0;
};

inline void put32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

inline void put32s(std::vector<uint8_t>& out, std::initializer_list<int32_t> values) {
    for (int32_t value : values) put32(out, value);
}

// A KBF block laid out field by field, with the counts written as given so tests can lie in them.
struct KbfBlock {
    KbfMetrics metrics;
    std::vector<uint8_t> sheet;  // the embedded PNG bytes
    std::vector<FontGlyph> glyphs;
    std::vector<KerningPair> pairs;

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out = {'K', 'B', 'F', 0};
        put32(out, 1);
        const KbfMetrics& m = metrics;
        put32s(out, {m.reservedMetric, m.lineHeight, m.lineSpacing, m.charSpacing, m.paddingTop, m.paddingLeft,
                     m.paddingRight, m.paddingBottom, m.spaceWidth, m.tabWidth, m.tabSize});
        put32(out, static_cast<int32_t>(sheet.size()));
        out.insert(out.end(), sheet.begin(), sheet.end());
        put32(out, static_cast<int32_t>(glyphs.size()));
        for (const FontGlyph& g : glyphs) put32s(out, {g.code, g.sourceX, g.sourceY, g.width, g.height, g.offsetX, g.offsetY});
        put32(out, static_cast<int32_t>(pairs.size()));
        for (const KerningPair& p : pairs) put32s(out, {p.first, p.second, p.amount});
        // Short blocks are padded to the smallest size the loader parses.
        if (out.size() < KBF_MINIMUM_SIZE) out.resize(KBF_MINIMUM_SIZE, 0xEE);
        return out;
    }
};

// Offsets of the count fields in a block built by KbfBlock::bytes.
inline size_t glyphCountOffset(const KbfBlock& block) { return KBF_IMAGE_OFFSET + block.sheet.size(); }
inline size_t kerningCountOffset(const KbfBlock& block) {
    return glyphCountOffset(block) + 4 + KBF_GLYPH_RECORD_SIZE * block.glyphs.size();
}

inline void overwrite32(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    std::vector<uint8_t> field;
    put32(field, value);
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = field[i];
}

inline int32_t loadBlock(BitmapFont& font, const std::vector<uint8_t>& bytes) {
    return loadFontMemory(font, bytes.data(), static_cast<int64_t>(bytes.size()));
}

}  // namespace kst::test
