#pragma once
// Lays out a KBF font file in memory: the font maker writes its output with it.

#include <cstdint>
#include <vector>

#include "kst/font/font_format.h"

namespace kst {

// The eleven metrics in file order.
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

// Glyphs must be sorted by code and pairs by first code.
std::vector<uint8_t> encodeKbf(const KbfMetrics& metrics, const std::vector<uint8_t>& png,
                               const std::vector<FontGlyph>& glyphs, const std::vector<KerningPair>& pairs);

}  // namespace kst
