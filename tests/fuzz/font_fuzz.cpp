// Feeds arbitrary blocks to the KBF loader, twice into one font so that a load also replaces
// what an earlier one left, then looks up every code in the tables it built, and measures and
// draws a few strings with whatever metrics the block held.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kst/font/bitmap_font.h"
#include "kst/font/text.h"
#include "platform/platform.h"

namespace {

// Every code once, line breaks, tabs and spaces among letters, and kerned neighbours.
const char* const TEXTS[] = {
    "AV Wa\tTo.\n\n\t x",
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0b\x0c\x0d\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c"
    "\x1d\x1e\x1f !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    "\x7f\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99"
    "\x9a\x9b\x9c\x9d\x9e\x9f\xa0\xa1\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xab\xac\xad\xae\xaf\xb0\xb1\xb2\xb3\xb4"
    "\xb5\xb6\xb7\xb8\xb9\xba\xbb\xbc\xbd\xbe\xbf\xc0\xc1\xc2\xc3\xc4\xc5\xc6\xc7\xc8\xc9\xca\xcb\xcc\xcd\xce\xcf"
    "\xd0\xd1\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xdb\xdc\xdd\xde\xdf\xe0\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\xea"
    "\xeb\xec\xed\xee\xef\xf0\xf1\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xfb\xfc\xfd\xfe\xff",
    "\n",
    "",
};

kst::ImageBuffer* target() {
    static kst::ImageBuffer* buffer = [] {
        kst::openWindow(64, 48, 32, 1, 0, 0);
        return kst::createImageBuffer(64, 48, 0xFF000000u, 32, 0);
    }();
    return buffer;
}

void measureAndDraw(const kst::BitmapFont& font) {
    for (const char* text : TEXTS) {
        kst::fontTextWidth(font, text);
        kst::fontTextHeight(font, text);
        kst::drawFontText(font, text, target(), 3, 2, kst::BLEND_ALPHA);
        kst::drawFontText(font, text, target(), -40, 20, kst::BLEND_MULTIPLY);
    }
}

}  // namespace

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
    measureAndDraw(font);
    return 0;
}
