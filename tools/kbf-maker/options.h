#pragma once
// Command line of kbf-maker.

#include <cstdint>
#include <string>
#include <vector>

#include "kst/truetype/font_build.h"

namespace kst::kbf {

struct Options {
    std::string fontPath;
    std::string outputPath;
    std::string sheetPath;  // optional copy of the glyph sheet as a PNG file
    BuildSettings settings;
    bool helpAsked = false;
};

// Fills `options` from the arguments; on a bad command line returns false with a message in `error`.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);

extern const char* const HELP_TEXT;

}  // namespace kst::kbf
