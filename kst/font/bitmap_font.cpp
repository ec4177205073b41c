/*
 * Ties a font's lifetime to its storage: the constructors start from an empty font and try one
 * load, and the destructor frees what that or later loads left.
 */
#include "kst/font/bitmap_font.h"

#include <cstdlib>

#include "kst/font/font_lookup.h"

namespace kst {

BitmapFont::BitmapFont(const char* path) {
    if (path && path[0] != '\0') loadFontFile(*this, path);
}

BitmapFont::BitmapFont(const void* data, int64_t size) { loadFontMemory(*this, data, size); }

BitmapFont::~BitmapFont() { destroyFont(*this); }

void destroyFont(BitmapFont& font) {
    // Cleared pointers make a later free harmless.
    release(font.glyphSheet);
    std::free(font.glyphs);
    font.glyphs = nullptr;
    font.glyphCount = 0;
    std::free(font.kerningPairs);
    font.kerningPairs = nullptr;
    font.kerningCount = 0;
    dropFontIndex(font);
}

}  // namespace kst
