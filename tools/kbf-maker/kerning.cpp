/*
 * Asks FreeType for the kerning of each ordered pair of glyphs at the face's current pixel size.
 */
#include "kerning.h"

namespace kbf {

std::vector<kst::KerningPair> readKerningPairs(const FontFace& font, const std::vector<int32_t>& codes) {
    std::vector<kst::KerningPair> pairs;
    if (!FT_HAS_KERNING(font.face)) return pairs;
    std::vector<FT_UInt> indices;
    // Looked up once per code, in step with `codes`; index 0 marks a character the font lacks.
    for (int32_t code : codes) indices.push_back(FT_Get_Char_Index(font.face, static_cast<FT_ULong>(code)));
    for (size_t left = 0; left < codes.size(); ++left) {
        if (indices[left] == 0) continue;
        for (size_t right = 0; right < codes.size(); ++right) {
            if (indices[right] == 0) continue;
            FT_Vector kerning{};
            if (FT_Get_Kerning(font.face, indices[left], indices[right], FT_KERNING_DEFAULT, &kerning) != 0) continue;
            // FT_KERNING_DEFAULT gives grid-fitted 26.6 values: whole pixels already.
            const int32_t amount = static_cast<int32_t>(kerning.x >> 6);
            // A kerning.x of -128 gives -2. Pairs come out in the order of `codes`, so sorted
            // output needs ascending codes.
            if (amount != 0) pairs.push_back({codes[left], codes[right], amount});
        }
    }
    return pairs;
}

}  // namespace kbf
