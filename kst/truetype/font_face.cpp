/*
 * Opens a font through FreeType, picks the character map that reaches the most requested codes,
 * and sets the size. Outline fonts take the asked size directly, while fonts with fixed sizes go
 * to the nearest strike, leaving a note if it differs. The map chosen while opening stays set on
 * the face, and later glyph lookups depend on it. FontFace owns both FreeType handles and releases
 * them even when opening stopped halfway.
 */
#include "kst/truetype/font_face.h"

#include <cstdlib>
#include <filesystem>

namespace kst::kbf {

namespace {

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Symbol fonts put their glyphs at U+F020…U+F0FF in a Microsoft symbol map, or at the byte
// codes themselves.
FT_UInt indexInMap(FT_Face face, int32_t code) {
    const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
    // Index 0 means no glyph. Only a Microsoft symbol map gets the second try, where 0x41 is
    // looked up again as 0xF041.
    if (index != 0 || face->charmap == nullptr || face->charmap->encoding != FT_ENCODING_MS_SYMBOL) return index;
    return FT_Get_Char_Index(face, static_cast<FT_ULong>(0xF000 + code));
}

// Leaves the face on the map it counted. A map that cannot be set gives -1, which never beats the
// starting value in chooseCharacterMap, while a map reaching nothing gives 0 and can still be
// chosen.
int32_t codesReached(FT_Face face, FT_CharMap map, const std::vector<int32_t>& codes) {
    if (FT_Set_Charmap(face, map) != 0) return -1;
    int32_t reached = 0;
    for (int32_t code : codes) reached += indexInMap(face, code) != 0 ? 1 : 0;
    return reached;
}

// FreeType builds a Unicode map for a Type 1 symbol font from its glyph names, which are not
// letters ("Alpha", "a10"), so that map reaches a handful of codes (2 of the 191 printable
// ones in Dingbats) while the font's own encoding reaches nearly all. The font's own map wins
// only when it reaches more; a text font keeps Unicode.
bool chooseCharacterMap(FT_Face face, const std::vector<int32_t>& codes, bool& ownMap) {
    FT_CharMap best = nullptr;
    int32_t bestReach = -1;
    ownMap = false;
    for (const FT_Encoding encoding : {FT_ENCODING_UNICODE, FT_ENCODING_MS_SYMBOL, FT_ENCODING_ADOBE_CUSTOM}) {
        for (FT_Int i = 0; i < face->num_charmaps; ++i) {
            FT_CharMap map = face->charmaps[i];
            if (map->encoding != encoding) continue;
            const int32_t reach = codesReached(face, map, codes);
            // Strictly greater, with Unicode maps tried first, so a tie keeps Unicode: at 95 codes
            // each, the symbol map does not replace it.
            if (reach > bestReach) {
                best = map;
                bestReach = reach;
                ownMap = encoding != FT_ENCODING_UNICODE;
            }
        }
    }
    // Counting left the face on the last map tried, so the winner has to be set again.
    return best != nullptr && FT_Set_Charmap(face, best) == 0;
}

// y_ppem is in 26.6 fixed point, and adding 32 rounds to the nearest pixel: 12.5 pixels is 800,
// and (800 + 32) >> 6 is 13. A strike without it falls back to its height.
int32_t strikePixels(const FT_Bitmap_Size& strike) {
    return strike.y_ppem > 0 ? static_cast<int32_t>((strike.y_ppem + 32) >> 6) : strike.height;
}

std::string sizeList(FT_Face face) {
    std::string list;
    for (FT_Int i = 0; i < face->num_fixed_sizes; ++i) {
        list += (i ? ", " : "") + std::to_string(strikePixels(face->available_sizes[i]));
    }
    return list;
}

// The strike nearest the asked size; of two equally near, the smaller, so text takes no more
// room than planned.
FT_Int nearestStrike(FT_Face face, int32_t pixelSize) {
    // Strike 0 is the starting candidate, so the face must have at least one fixed size.
    FT_Int best = 0;
    for (FT_Int i = 1; i < face->num_fixed_sizes; ++i) {
        const int32_t distance = std::abs(strikePixels(face->available_sizes[i]) - pixelSize);
        const int32_t bestDistance = std::abs(strikePixels(face->available_sizes[best]) - pixelSize);
        const bool smaller = strikePixels(face->available_sizes[i]) < strikePixels(face->available_sizes[best]);
        // With strikes 12 and 16 and 14 asked, both are 2 away and 12 wins, whichever is listed
        // first.
        if (distance < bestDistance || (distance == bestDistance && smaller)) best = i;
    }
    return best;
}

bool setBitmapSize(const std::string& name, int32_t pixelSize, FontFace& font, std::string& error) {
    FT_Face face = font.face;
    if (FT_HAS_COLOR(face)) {
        error = name + " holds colour pictures (at " + sizeList(face) +
                " pixels), which would lose their colours as white KBF glyphs: choose a font with outlines or "
                "one-colour bitmaps";
        return false;
    }
    const FT_Int strike = nearestStrike(face, pixelSize);
    // FT_Select_Size takes the index of the strike, not a pixel size.
    if (FT_Select_Size(face, strike) != 0) {
        error = name + " cannot be set to " + std::to_string(pixelSize) + " pixels; it has bitmaps at " +
                sizeList(face) + " pixels: pass one of those with --size";
        return false;
    }
    font.pixelSize = strikePixels(face->available_sizes[strike]);
    if (font.pixelSize != pixelSize) {
        font.notes.push_back(name + " is a bitmap font with sizes " + sizeList(face) + ": --size " +
                             std::to_string(pixelSize) + " adjusted to " + std::to_string(font.pixelSize));
    }
    return true;
}

}  // namespace

FontFace::~FontFace() {
    // The face goes before the library, since closing the library also destroys the faces opened
    // from it.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
}

// Expects a fresh `font`: its handles are overwritten without releasing earlier ones. After a
// failure they stay in it for the destructor.
bool openFontFace(const std::string& path, int32_t pixelSize, const std::vector<int32_t>& codes, FontFace& font,
                  std::string& error) {
    const std::string name = fileName(path);
    if (FT_Init_FreeType(&font.library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    if (FT_New_Face(font.library, path.c_str(), 0, &font.face) != 0) {
        error = "cannot read " + path + ": give a TrueType, OpenType, Type 1 or bitmap font file";
        return false;
    }
    bool ownMap = false;
    // Comes before the split by font type, so outline and bitmap fonts both get a map.
    if (!chooseCharacterMap(font.face, codes, ownMap)) {
        error = name + " has neither a Unicode nor a symbol character map, so its glyphs have no character codes: "
                       "choose another font";
        return false;
    }
    if (ownMap) font.notes.push_back(name + " is a symbol font: codes are read through its own character map");
    if (!FT_IS_SCALABLE(font.face)) return setBitmapSize(name, pixelSize, font, error);
    // A width of 0 tells FreeType to use the same value as the height.
    if (FT_Set_Pixel_Sizes(font.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        error = name + " cannot be set to " + std::to_string(pixelSize) + " pixels: choose another --size";
        return false;
    }
    font.pixelSize = pixelSize;
    return true;
}

// Valid only after openFontFace has succeeded, as it reads through the map set there.
FT_UInt glyphIndex(const FontFace& font, int32_t code) { return indexInMap(font.face, code); }

}  // namespace kst::kbf
