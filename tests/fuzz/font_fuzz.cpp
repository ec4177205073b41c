// Feeds arbitrary blocks to the KBF loader, twice into one font so that a load also replaces
// what an earlier one left, then looks up every code in the tables it built.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kst/assets/font/bitmap_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kst::BitmapFont font(data, static_cast<int64_t>(size));
    const int32_t glyphCount = font.glyphCount;
    if (kst::loadFontMemory(font, data, static_cast<int64_t>(size)) == 0 && glyphCount != font.glyphCount) std::abort();
    for (int32_t code = 0; code < 256; ++code) {
        const int32_t glyph = kst::findGlyph(font, code);
        if (glyph >= 0 && font.glyphs[glyph].code != code) std::abort();
        const int32_t pair = kst::findKerningPair(font, code, 'A');
        if (pair >= 0 && (font.kerningPairs[pair].first != code || font.kerningPairs[pair].second != 'A')) std::abort();
    }
    return 0;
}
