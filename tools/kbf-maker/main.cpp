// kbf-maker: turns a TrueType or OpenType font into a KBF bitmap font (see --help).

#include <cstdio>
#include <string>
#include <vector>

#include "kst/truetype/font_build.h"
#include "options.h"

namespace {

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first so that the file is closed even after a short write. Buffered bytes may
    // fail to reach the disk only at that point, so both results count.
    return std::fclose(file) == 0 && written;
}

// Exit statuses: a bad command line or an output that cannot be written is 1; a font that
// cannot become a KBF font (unreadable, colour pictures, none of the characters) is 2, so a
// script going through many fonts can tell a refusal from a fault.
constexpr int BAD_USE = 1;
constexpr int FONT_REFUSED = 2;

// Hands the status back so that main can report and return in one statement.
int fail(const std::string& message, int status) {
    std::fprintf(stderr, "kbf-maker: %s\n", message.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    kst::kbf::Options options;
    std::string error;
    if (!kst::kbf::parseOptions(argc, argv, options, error)) return fail(error + " (see kbf-maker --help)", BAD_USE);
    if (options.helpAsked) {
        std::fputs(kst::kbf::HELP_TEXT, stdout);
        return 0;
    }
    kst::kbf::BuiltFont built;
    switch (kst::kbf::buildKbfFont(options.fontPath, options.settings, built, error)) {
        case kst::kbf::BUILD_DONE: break;
        case kst::kbf::BUILD_REFUSED:
            if (error.rfind("the font has none of the characters", 0) == 0) error += " with --chars";
            return fail(error, FONT_REFUSED);
        default: return fail(error, BAD_USE);
    }
    if (!writeFile(options.outputPath, built.kbf)) return fail("cannot write " + options.outputPath, BAD_USE);
    if (!options.sheetPath.empty() && !writeFile(options.sheetPath, built.png)) {
        return fail("cannot write " + options.sheetPath, BAD_USE);
    }
    // Only a font that was made gets its notes: a refusal is one line, whatever the font.
    for (const std::string& note : built.notes) std::fprintf(stderr, "kbf-maker: %s\n", note.c_str());
    std::printf("%s: %d pixels, %d glyphs on a %d x %d sheet, %d kerning pairs, line height %d, %zu bytes\n",
                options.outputPath.c_str(), built.pixelSize, built.glyphCount, built.sheetWidth, built.sheetHeight,
                built.kerningCount, built.lineHeight, built.kbf.size());
    return 0;
}
