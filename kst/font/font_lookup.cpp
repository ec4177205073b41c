#include "kst/font/bitmap_font.h"

namespace kst {

int32_t findGlyph(const BitmapFont& font, int32_t code) {
    const int32_t count = font.glyphCount;
    if (count <= 0 || code < font.glyphs[0].code || code > font.glyphs[count - 1].code) return -1;
    for (int32_t i = 0; i < count; ++i) {
        if (font.glyphs[i].code == code) return i;
        if (font.glyphs[i].code > code) break;
    }
    return -1;
}

int32_t findKerningPair(const BitmapFont& font, int32_t first, int32_t second) {
    const int32_t count = font.kerningCount;
    if (count <= 0 || first < font.kerningPairs[0].first || first > font.kerningPairs[count - 1].first) return -1;
    for (int32_t i = 0; i < count; ++i) {
        const KerningPair& pair = font.kerningPairs[i];
        if (pair.first == first && pair.second == second) return i;
        if (pair.first > first) break;
    }
    return -1;
}

}  // namespace kst
