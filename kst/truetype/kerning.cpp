#include "kst/truetype/kerning.h"

#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <cmath>

namespace kst::kbf {

namespace {

struct PairInput {
    int32_t code;
    FT_UInt index;
};

std::vector<PairInput> codesWithGlyphs(const FontFace& font, const std::vector<int32_t>& codes) {
    std::vector<PairInput> inputs;
    for (int32_t code : codes) {
        const FT_UInt index = glyphIndex(font, code);
        if (index != 0) inputs.push_back({code, index});
    }
    return inputs;
}

// 26.6 units to whole pixels, halves to even.
int32_t roundedPixels(double units) { return static_cast<int32_t>(std::nearbyint(units / 64.0)); }

std::vector<kst::KerningPair> legacyPairs(const FontFace& font, const std::vector<PairInput>& inputs) {
    std::vector<kst::KerningPair> pairs;
    if (!FT_HAS_KERNING(font.face)) return pairs;
    for (const PairInput& left : inputs) {
        for (const PairInput& right : inputs) {
            FT_Vector kerning{};
            // Unfitted, as HarfBuzz gives them: FreeType's grid-fitted values are also shrunk by
            // ppem / 25 below 25 pixels, which at 12 pixels kept 130 of DejaVu Sans Bold's 276 pairs.
            if (FT_Get_Kerning(font.face, left.index, right.index, FT_KERNING_UNFITTED, &kerning) != 0) continue;
            const int32_t amount = roundedPixels(kerning.x);
            if (amount != 0) pairs.push_back({left.code, right.code, amount});
        }
    }
    return pairs;
}

// The script a pair is set in: its first character's, or its second's where the first belongs
// to none (digits, punctuation), or Latin.
hb_script_t pairScript(int32_t left, int32_t right) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    for (int32_t code : {left, right}) {
        const hb_script_t script = hb_unicode_script(unicode, static_cast<hb_codepoint_t>(code));
        if (script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN) return script;
    }
    return HB_SCRIPT_LATIN;
}

// Shapes pairs of characters as the font's layout would set them in their script, with the
// substitutions that would change which glyphs are drawn turned off. HarfBuzz reads glyphs
// through the FreeType face, so symbol maps and the face's size hold here too.
class PairShaper {
public:
    explicit PairShaper(const FontFace& font)
        : font_(hb_ft_font_create_referenced(font.face)), buffer_(hb_buffer_create()) {
        for (const char* name : {"-liga", "-clig", "-dlig", "-calt", "-rlig", "-ccmp", "-locl"}) {
            hb_feature_t feature;
            if (hb_feature_from_string(name, -1, &feature)) features_.push_back(feature);
        }
    }
    ~PairShaper() {
        hb_buffer_destroy(buffer_);
        hb_font_destroy(font_);
    }
    PairShaper(const PairShaper&) = delete;
    PairShaper& operator=(const PairShaper&) = delete;

    bool hasPositioning() const { return hb_ot_layout_has_positioning(hb_font_get_face(font_)) != 0; }

    // Whole pixels the layout adds to the pen before the right glyph; 0 when shaping turned
    // the pair into other glyphs.
    int32_t kerning(const PairInput& left, const PairInput& right) {
        hb_buffer_clear_contents(buffer_);
        const hb_codepoint_t text[2] = {static_cast<hb_codepoint_t>(left.code), static_cast<hb_codepoint_t>(right.code)};
        hb_buffer_add_codepoints(buffer_, text, 2, 0, 2);
        hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, pairScript(left.code, right.code));
        hb_shape(font_, buffer_, features_.data(), static_cast<unsigned>(features_.size()));
        unsigned count = 0;
        const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, nullptr);
        if (count != 2 || glyphs[0].codepoint != left.index || glyphs[1].codepoint != right.index) return 0;
        const hb_position_t nominal = hb_font_get_glyph_h_advance(font_, left.index);
        return roundedPixels(positions[0].x_advance - nominal + positions[1].x_offset);
    }

private:
    hb_font_t* font_;
    hb_buffer_t* buffer_;
    std::vector<hb_feature_t> features_;
};

}  // namespace

std::vector<kst::KerningPair> readKerningPairs(const FontFace& font, const std::vector<int32_t>& codes) {
    const std::vector<PairInput> inputs = codesWithGlyphs(font, codes);
    PairShaper shaper(font);
    if (!shaper.hasPositioning()) return legacyPairs(font, inputs);
    std::vector<kst::KerningPair> pairs;
    for (const PairInput& left : inputs) {
        for (const PairInput& right : inputs) {
            const int32_t amount = shaper.kerning(left, right);
            if (amount != 0) pairs.push_back({left.code, right.code, amount});
        }
    }
    return pairs;
}

}  // namespace kst::kbf
