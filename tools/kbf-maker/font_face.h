#pragma once
// A FreeType face opened at one pixel size.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>

namespace kbf {

struct FontFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    FontFace() = default;
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
};

bool openFontFace(const std::string& path, int32_t pixelSize, FontFace& font, std::string& error);

// Distance in whole pixels from the top of a line to the baseline, and the line's height.
int32_t ascenderPixels(const FontFace& font);
int32_t lineHeightPixels(const FontFace& font);

}  // namespace kbf
