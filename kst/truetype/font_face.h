#pragma once
// A FreeType face opened at one pixel size, with the character map that byte codes are read
// through.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

namespace kst::kbf {

struct FontFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int32_t pixelSize = 0;           // the size the face is set to; a bitmap font's may differ from the one asked
    std::vector<std::string> notes;  // what was chosen for the user that the command line did not say

    FontFace() = default;
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
};

// Opens the font and sets its size. Byte codes go through the Unicode map (codes 0–255 are
// Latin-1), except in a symbol font, whose own map reaches more of `codes` and is used instead.
// A font with fixed sizes only takes the one nearest `pixelSize` and says so in `notes`.
// On failure `error` is one sentence that says what to do.
bool openFontFace(const std::string& path, int32_t pixelSize, const std::vector<int32_t>& codes, FontFace& font,
                  std::string& error);

// The glyph index for a byte code in the chosen map; 0 when the font has none.
FT_UInt glyphIndex(const FontFace& font, int32_t code);

}  // namespace kst::kbf
