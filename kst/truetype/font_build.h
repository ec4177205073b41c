#pragma once
// Making a KBF font from a TrueType, OpenType, Type 1 or bitmap font: every character
// rendered to an anti-aliased white glyph on one packed sheet, with its metrics and the
// font's kerning. kbf-maker writes the result to a file; loadTrueTypeFont loads it at once.

#include <cstdint>
#include <string>
#include <vector>

namespace kst::kbf {

struct BuildSettings {
    int32_t pixelSize = 24;
    std::vector<int32_t> codes;  // ascending, no repeats
    int32_t paddingTop = 0;
    int32_t paddingRight = 0;
    int32_t paddingBottom = 0;
    int32_t paddingLeft = 0;
    int32_t charSpacing = 0;
    int32_t lineSpacing = 0;
    int32_t tabSize = 4;
    int32_t sheetGap = 1;
};

struct BuiltFont {
    std::vector<uint8_t> kbf;  // the whole KBF file
    std::vector<uint8_t> png;  // its glyph sheet
    int32_t pixelSize = 0;     // a bitmap font's may differ from the one asked
    int32_t glyphCount = 0;
    int32_t sheetWidth = 0;
    int32_t sheetHeight = 0;
    int32_t kerningCount = 0;
    int32_t lineHeight = 0;
    std::vector<std::string> notes;  // what was chosen that the settings did not say
};

enum BuildResult : int32_t {
    BUILD_DONE = 0,
    BUILD_REFUSED = 1,  // the font cannot become a KBF font (unreadable, colour pictures, none of the characters)
    BUILD_FAULT = 2,    // the sheet could not be encoded
};

// On a result other than BUILD_DONE, `error` is one sentence that says what to do.
BuildResult buildKbfFont(const std::string& fontPath, const BuildSettings& settings, BuiltFont& built,
                         std::string& error);

}  // namespace kst::kbf
