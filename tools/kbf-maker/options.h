#pragma once
// Command line of kbf-maker.

#include <cstdint>
#include <string>
#include <vector>

namespace kbf {

struct Options {
    std::string fontPath;
    std::string outputPath;
    std::string sheetPath;  // optional copy of the glyph sheet as a PNG file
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
    bool helpAsked = false;
};

// Fills `options` from the arguments; on a bad command line returns false with a message in `error`.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);

extern const char* const HELP_TEXT;

}  // namespace kbf
