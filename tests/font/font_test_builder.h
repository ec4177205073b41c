#pragma once
// Builds KBF blocks and small fonts for the font and text tests.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "kst/font/bitmap_font.h"
#include "kst/font/font_encode.h"

namespace kst::test {

inline void put32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

inline void put32s(std::vector<uint8_t>& out, std::initializer_list<int32_t> values) {
    for (int32_t value : values) put32(out, value);
}

// A KBF block encoded as the font maker encodes it; overwrite32 lets a test lie in a count.
struct KbfBlock {
    KbfMetrics metrics;
    std::vector<uint8_t> sheet;  // the embedded PNG bytes
    std::vector<FontGlyph> glyphs;
    std::vector<KerningPair> pairs;

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out = encodeKbf(metrics, sheet, glyphs, pairs);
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
