/*
 * Shapes a fixed list of character pairs twice with HarfBuzz, with kerning on and off, and reports
 * the difference in width as the pair's kerning in pixels. One font and one buffer serve all the
 * shaping, while code points are read from a separate, unshaped buffer.
 */
#include "expected_kerning.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

namespace kbfcheck {

namespace {

// Capitals against capitals, lower case and punctuation: the pairs kerning tables are made for,
// in Latin, Greek and Cyrillic (UTF-8, two characters each).
constexpr const char* CLASSIC_PAIRS[] = {
    "AV", "AW", "AY", "AT", "Av", "Aw", "Ay", "LT", "LV", "LW", "LY", "P.", "P,", "F.", "F,", "T.", "T,",
    "Ta", "Te", "To", "Tr", "Ty", "V.", "Va", "Ve", "Vo", "Wa", "We", "Wo", "Y.", "Ya", "Ye", "Yo",
    "ΑΥ", "Το", "Υα", "Γα", "Γ.",
    "Га", "Г.", "То", "Та", "Го", "Р.",
};

struct Shaped {
    int32_t width = 0;  // 26.6 units: the first glyph's advance and the second one's shift
    bool twoGlyphs = false;
};

Shaped shapePair(hb_font_t* font, hb_buffer_t* buffer, const char* pair, bool kern) {
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, pair, -1, 0, -1);
    // Clearing the buffer also dropped its script and direction, so they are guessed anew for each
    // pair, be it Latin, Greek or Cyrillic.
    hb_buffer_guess_segment_properties(buffer);
    hb_feature_t features[2];
    hb_feature_from_string(kern ? "kern" : "-kern", -1, &features[0]);
    hb_feature_from_string("-liga", -1, &features[1]);
    hb_shape(font, buffer, features, 2);
    unsigned count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    Shaped shaped;
    shaped.twoGlyphs = count == 2;
    // Kerning may shorten the first advance, shift the second glyph, or be split between both; the
    // sum catches each case.
    if (shaped.twoGlyphs) shaped.width = positions[0].x_advance + positions[1].x_offset;
    return shaped;
}

// Code point `which` (0 or 1) of a classic pair.
int32_t pairCode(const char* pair, unsigned which) {
    // Shaping replaces code points with glyph indices, so this needs a fresh buffer that is never
    // shaped.
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, pair, -1, 0, -1);
    const int32_t code = static_cast<int32_t>(hb_buffer_get_glyph_infos(buffer, nullptr)[which].codepoint);
    hb_buffer_destroy(buffer);
    return code;
}

}  // namespace

std::vector<PairKerning> expectedKerning(const std::string& fontPath, int32_t pixelSize) {
    std::vector<PairKerning> kerned;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) return kerned;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) == 0 && FT_IS_SCALABLE(face) &&
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0) {
        // The HarfBuzz font takes its scale from the face, so the pixel size must be set before
        // this.
        hb_font_t* font = hb_ft_font_create_referenced(face);
        hb_buffer_t* buffer = hb_buffer_create();
        for (const char* pair : CLASSIC_PAIRS) {
            const Shaped on = shapePair(font, buffer, pair, true);
            const Shaped off = shapePair(font, buffer, pair, false);
            if (!on.twoGlyphs || !off.twoGlyphs || on.width == off.width) continue;
            // Widths of 1180 and 1276 differ by -96 units, giving -1.5 pixels.
            kerned.push_back({pairCode(pair, 0), pairCode(pair, 1), (on.width - off.width) / 64.0});
        }
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return kerned;
}

}  // namespace kbfcheck
