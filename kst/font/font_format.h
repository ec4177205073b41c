#pragma once
// Byte layout of a KBF font file, shared by the loader and the font maker tool.
// Every integer is a signed 32-bit little-endian value and nothing is padded:
//   0   "KBF\0"
//   4   version (1)
//   8   eleven metrics, in BitmapFont's field order
//   52  P, the length of the embedded PNG glyph sheet
//   56  the PNG bytes
//   56 + P        G, the glyph count, then G glyph records (sorted by code)
//   60 + P + 28G  K, the kerning count, then K kerning records (sorted by first code)
// Bytes after the kerning table are ignored.

#include <cstdint>

namespace kst {

inline constexpr char KBF_MAGIC[4] = {'K', 'B', 'F', '\0'};
inline constexpr int32_t KBF_VERSION = 1;
inline constexpr int32_t KBF_METRICS_OFFSET = 8;
inline constexpr int32_t KBF_METRIC_COUNT = 11;
inline constexpr int32_t KBF_IMAGE_SIZE_OFFSET = 52;
inline constexpr int32_t KBF_IMAGE_OFFSET = 56;
// The smallest block the loader parses; 92 bytes or fewer are rejected outright.
inline constexpr int32_t KBF_MINIMUM_SIZE = 93;

struct FontGlyph {
    int32_t code;
    int32_t sourceX;
    int32_t sourceY;
    int32_t width;  // rectangle width and the glyph's advance
    int32_t height;
    int32_t offsetX;
    int32_t offsetY;
};

struct KerningPair {
    int32_t first;
    int32_t second;
    int32_t amount;  // added to the pen before the second character
};

inline constexpr int32_t KBF_GLYPH_RECORD_SIZE = 28;
inline constexpr int32_t KBF_KERNING_RECORD_SIZE = 12;
static_assert(sizeof(FontGlyph) == KBF_GLYPH_RECORD_SIZE);
static_assert(sizeof(KerningPair) == KBF_KERNING_RECORD_SIZE);

}  // namespace kst
