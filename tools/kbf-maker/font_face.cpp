#include "font_face.h"

namespace kbf {

FontFace::~FontFace() {
    // The face goes before the library, since closing the library also discards the faces still
    // open in it. The null tests cover an opening that stopped partway.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
}

bool openFontFace(const std::string& path, int32_t pixelSize, FontFace& font, std::string& error) {
    if (FT_Init_FreeType(&font.library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    if (FT_New_Face(font.library, path.c_str(), 0, &font.face) != 0) {
        error = "cannot read the font " + path;
        return false;
    }
    // Character codes are Latin-1 bytes, which are the first 256 Unicode code points.
    if (FT_Select_Charmap(font.face, FT_ENCODING_UNICODE) != 0) {
        error = "the font has no Unicode character map";
        return false;
    }
    if (FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        error = "the font cannot be set to " + std::to_string(pixelSize) + " pixels";
        return false;
    }
    return true;
}

// Size metrics are 26.6 fixed point; round outwards so no ink falls outside the line.
int32_t ascenderPixels(const FontFace& font) {
    return static_cast<int32_t>((font.face->size->metrics.ascender + 63) >> 6);
}

int32_t lineHeightPixels(const FontFace& font) {
    const int32_t below = static_cast<int32_t>(-(font.face->size->metrics.descender >> 6));
    return ascenderPixels(font) + below;
}

}  // namespace kbf
