#pragma once
// A bitmap font loaded from a KBF file (layout in font_format.h): metrics, a glyph sheet
// holding every character's picture, and the glyph and kerning tables.
//
// Loading checks the whole block before it touches the font, so a failed load leaves the
// font exactly as it was; a successful one replaces everything the font held.

#include <cstdint>

#include "kst/font/font_format.h"
#include "kst/imaging/image.h"

namespace kst {

struct FontLookup;

struct BitmapFont {
    int32_t reservedMetric = 0;  // kept from the file, read by nothing
    int32_t lineHeight = 0;
    int32_t lineSpacing = 0;
    int32_t charSpacing = 0;
    int32_t paddingTop = 0;
    int32_t paddingLeft = 0;
    int32_t paddingRight = 0;
    int32_t paddingBottom = 0;
    int32_t spaceWidth = 0;
    int32_t tabWidth = 0;
    int32_t tabSize = 0;  // in character positions
    Image glyphSheet;
    FontGlyph* glyphs = nullptr;  // sorted by code
    int32_t glyphCount = 0;
    KerningPair* kerningPairs = nullptr;  // sorted by first code
    int32_t kerningCount = 0;
    // The index that makes lookups take constant time, built by every load; owned.
    FontLookup* lookup = nullptr;

    // An empty font, then loadFontFile when the path is not empty; the result is not reported.
    explicit BitmapFont(const char* path = "");
    // An empty font, then loadFontMemory; the result is not reported.
    BitmapFont(const void* data, int64_t size);
    ~BitmapFont();

    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;
};

// -1 on success, 0 on failure (the font is then untouched).
int32_t loadFontFile(BitmapFont& font, const char* path);
// Only reads `data`; nothing in the font refers to it afterwards. A block is rejected when it
// is 92 bytes or shorter, has another magic or version, or when its image size, glyph count or
// kerning count is negative or points past the block's end. A glyph sheet that does not decode
// leaves the sheet empty and the load still succeeds.
int32_t loadFontMemory(BitmapFont& font, const void* data, int64_t size);
// Why the last loadFontFile or loadFontMemory on this thread failed, as a short English phrase
// such as "bad magic", or for a file that could not be read "file cannot be read: " and the
// system's reason ("No such file or directory", "Is a directory"); "" when it succeeded. The
// text stays valid after later loads.
const char* fontFailureReason();

// Releases the glyph sheet's pixels, both tables and their index.
void destroyFont(BitmapFont& font);

// Index into glyphs / kerningPairs, or -1: the first record that matches, in constant time
// through the index a load builds (a font whose tables are unsorted or were set by hand is
// scanned, stopping once the sorted codes pass the one sought).
int32_t findGlyph(const BitmapFont& font, int32_t code);
int32_t findKerningPair(const BitmapFont& font, int32_t first, int32_t second);

}  // namespace kst
