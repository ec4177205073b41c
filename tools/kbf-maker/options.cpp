/*
 * Turns the command line into an Options value in one pass from left to right. An argument that
 * takes a value consumes the next one and goes through a small parser that checks its form and
 * range; the remaining arguments are collected as the two paths. Values are written into the
 * options as they are read, so a later option overrides an earlier one, and after a failure the
 * options may be half filled. The helpers only return false, and the message is made in the main
 * loop, where the option's name is known.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace kbf {

// The defaults quoted here are set in Options and at the top of parseOptions, so a changed default
// has to be changed in both places.
const char* const HELP_TEXT =
    "Usage: kbf-maker [options] FONT OUTPUT.kbf\n"
    "\n"
    "Turns a TrueType, OpenType, Type 1 or bitmap font into a KBF bitmap font for\n"
    "Kestrune: every character becomes an anti-aliased white glyph with alpha on one\n"
    "tightly packed PNG glyph sheet, with its metrics, and the font's kerning is kept\n"
    "(from its OpenType layout, or else its kerning table) as whole-pixel pairs.\n"
    "Character codes are bytes read as Latin-1 (code 233 is e with acute accent);\n"
    "a symbol font is read through its own character map instead.\n"
    "\n"
    "Options:\n"
    "  -s, --size PX            pixel size of the em square (default 24); a bitmap font\n"
    "                           uses its fixed size nearest to PX and says so\n"
    "  -c, --chars LIST         character codes to include: codes and ranges separated\n"
    "                           by commas, such as 32-126,160-255 (the default, the\n"
    "                           printable 8-bit set); codes the font lacks are left out\n"
    "  -p, --padding N|T,R,B,L  blank pixels around a block of text, one value for all\n"
    "                           four sides or top, right, bottom, left (default 0)\n"
    "      --char-spacing N     extra pixels after every glyph and space (default 0)\n"
    "      --line-spacing N     extra pixels between lines (default 0)\n"
    "      --tab-size N         tab stops every N character positions (default 4)\n"
    "      --gap N              blank pixels between glyphs on the sheet (default 1;\n"
    "                           at least 1, since drawing a glyph's rectangle also\n"
    "                           reads the column to its right and the row below it)\n"
    "      --sheet FILE.png     also write the glyph sheet to FILE.png\n"
    "  -h, --help               show this text\n"
    "\n"
    "The space character gets no glyph; its advance becomes the font's space width,\n"
    "which is also the width of one tab column. The line height holds the font's\n"
    "ascender and descender and grows until every glyph's ink fits, so text drawn\n"
    "at y has no ink above y nor below y + line height.\n"
    "\n"
    "Exit status: 0 when the font is written; 1 for a bad command line or an output\n"
    "that cannot be written; 2 when the font cannot become a KBF font (not a font,\n"
    "colour pictures only, none of the characters asked for), with one line on\n"
    "what to do.\n"
    "\n"
    "Example:\n"
    "  kbf-maker --size 28 /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf sample.kbf\n";

namespace {

// The whole text must be a number: "12px" stops at the p and is refused, as are a leading plus,
// spaces and values beyond 32 bits. A leading minus is accepted, so callers check the range
// themselves.
bool parseInteger(std::string_view text, int32_t& value) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end && !text.empty();
}

// Empty parts are kept, so "1,,2" gives three parts and the number parser then refuses the middle
// one. The parts point into the given text and are valid only as long as it is.
std::vector<std::string_view> splitOnComma(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        // Without a further comma the length is larger than what is left, and substr cuts it to
        // the end of the text.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

bool parseCodeRange(std::string_view part, std::vector<int32_t>& codes) {
    // The search starts at the second character so that a leading minus is read as a sign: "-5"
    // becomes the number -5 and fails the range check below.
    const size_t dash = part.find('-', 1);
    int32_t first = 0;
    int32_t last = 0;
    if (dash == std::string_view::npos) {
        if (!parseInteger(part, first)) return false;
        last = first;
    } else if (!parseInteger(part.substr(0, dash), first) || !parseInteger(part.substr(dash + 1), last)) {
        return false;
    }
    // With first no greater than last, checking the outer ends is enough to keep every code within
    // 1 to 255.
    if (first < 1 || last > 255 || first > last) return false;
    for (int32_t code = first; code <= last; ++code) codes.push_back(code);
    return true;
}

// Replaces the list rather than adding to it. "65-67,66" is first read as 65, 66, 67, 66 and ends
// as 65, 66, 67, which keeps the list ascending and without repeats.
bool parseCodes(std::string_view text, std::vector<int32_t>& codes) {
    codes.clear();
    for (std::string_view part : splitOnComma(text)) {
        if (!parseCodeRange(part, codes)) return false;
    }
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return true;
}

// "2" sets all four sides to 2, while "1,2,3,4" means top 1, right 2, bottom 3, left 4. The
// options are touched only once every part has been read.
bool parsePadding(std::string_view text, Options& options) {
    const std::vector<std::string_view> parts = splitOnComma(text);
    int32_t values[4] = {};
    if (parts.size() != 1 && parts.size() != 4) return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parseInteger(parts[i], values[i])) return false;
    }
    if (parts.size() == 1) std::fill(values + 1, values + 4, values[0]);
    options.paddingTop = values[0];
    options.paddingRight = values[1];
    options.paddingBottom = values[2];
    options.paddingLeft = values[3];
    return true;
}

// Applies one option that takes a value; false when the value does not fit it.
bool applyValue(std::string_view name, std::string_view value, Options& options) {
    if (name == "-s" || name == "--size") return parseInteger(value, options.pixelSize) && options.pixelSize > 0;
    if (name == "-c" || name == "--chars") return parseCodes(value, options.codes);
    if (name == "-p" || name == "--padding") return parsePadding(value, options);
    // Spacing has no lower limit, so -1 is accepted and draws glyphs or lines closer together.
    if (name == "--char-spacing") return parseInteger(value, options.charSpacing);
    if (name == "--line-spacing") return parseInteger(value, options.lineSpacing);
    if (name == "--tab-size") return parseInteger(value, options.tabSize) && options.tabSize > 0;
    if (name == "--gap") return parseInteger(value, options.sheetGap) && options.sheetGap >= 1;
    if (name == "--sheet") {
        options.sheetPath = value;
        // An empty path is refused because an empty sheetPath means that no sheet was asked for.
        return !value.empty();
    }
    return false;
}

// Must list the same names as applyValue. A name missing here is reported as an unknown option or
// taken for a path; one missing there is reported as having a bad value.
bool takesValue(std::string_view name) {
    for (std::string_view known : {"-s", "--size", "-c", "--chars", "-p", "--padding", "--char-spacing",
                                   "--line-spacing", "--tab-size", "--gap", "--sheet"}) {
        if (name == known) return true;
    }
    return false;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    // Set before the loop so that --chars can replace it.
    parseCodes("32-126,160-255", options.codes);
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            // Help ends parsing at once: later arguments are not looked at and the paths stay
            // empty, so the caller must test helpAsked before using them.
            options.helpAsked = true;
            return true;
        }
        if (takesValue(argument)) {
            // The next argument is taken as the value even when it starts with a dash, which lets
            // "--char-spacing -1" work.
            if (i + 1 >= argc || !applyValue(argument, argv[i + 1], options)) {
                error = "bad or missing value for " + std::string(argument);
                return false;
            }
            ++i;
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + std::string(argument);
            return false;
        } else {
            // A lone "-" also lands here and counts as a path.
            positional.emplace_back(argument);
        }
    }
    if (positional.size() != 2) {
        error = "expected a font file and an output file";
        return false;
    }
    options.fontPath = positional[0];
    options.outputPath = positional[1];
    return true;
}

}  // namespace kbf
