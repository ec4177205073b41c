/*
 * Turns the argument vector into an Options record in one left-to-right pass. parseOptions first
 * loads the default character set, then sends each option that takes a value through applyValue,
 * which parses it and stores it in options.settings or options.sheetPath, while other words
 * collect as positional paths. A false return anywhere stops the pass, and the message for the
 * user travels back in the shared error string. Options may already be partly filled by then, so a
 * caller must not use them after a failure.
 */
#include "options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "kst/truetype/character_sets.h"

namespace kst::kbf {

const char* const HELP_TEXT =
    "Usage: kbf-maker [options] FONT OUTPUT.kbf\n"
    "\n"
    "Turns a TrueType, OpenType, Type 1 or bitmap font into a KBF bitmap font for\n"
    "Kestrune: every character becomes an anti-aliased white glyph with alpha on one\n"
    "tightly packed PNG glyph sheet, with its metrics, and the font's kerning is kept\n"
    "(from its OpenType layout, or else its kerning table) as whole-pixel pairs.\n"
    "Character codes are Unicode code points, as the engine reads its UTF-8 text;\n"
    "a symbol font is read through its own character map instead.\n"
    "\n"
    "Options:\n"
    "  -s, --size PX            pixel size of the em square (default 24); a bitmap font\n"
    "                           uses its fixed size nearest to PX and says so\n"
    "  -c, --chars LIST         characters to include, separated by commas: code points\n"
    "                           and ranges in decimal, 0x or U+ hexadecimal (32-126,\n"
    "                           0x370-0x3FF), the sets latin (the default: 32-126 and\n"
    "                           0xA0-0xFF), latin-ext, greek, cyrillic and kana, and\n"
    "                           @FILE for every character of a UTF-8 text file; codes\n"
    "                           the font lacks are left out\n"
    "  -p, --padding N|T,R,B,L  blank pixels around a block of text, one value for all\n"
    "                           four sides or top, right, bottom, left (default 0)\n"
    "      --char-spacing N     extra pixels after every glyph and space (default 0)\n"
    "      --line-spacing N     extra pixels between lines (default 0)\n"
    "      --tab-size N         tab stops every N character positions (default 4)\n"
    "      --gap N              blank pixels between glyphs on the sheet (default 1)\n"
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

// Succeeds only if the number uses up the whole text, so "12px" fails because parsing stops at the
// "p". A leading minus is accepted, but a plus sign, leading spaces and values beyond 32 bits are
// not. Callers check the range themselves.
bool parseInteger(std::string_view text, int32_t& value) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end && !text.empty();
}

// Keeps empty parts: "1,,2" gives three and an empty text gives one. The parts are views into the
// caller's text and must not outlive it.
std::vector<std::string_view> splitOnComma(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        // For the last part comma is npos, and substr cuts the oversized count down to what is
        // left. After a trailing comma start equals the text size, which substr still allows and
        // answers with an empty part.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

bool parsePadding(std::string_view text, Options& options) {
    const std::vector<std::string_view> parts = splitOnComma(text);
    int32_t values[4] = {};
    if (parts.size() != 1 && parts.size() != 4) return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parseInteger(parts[i], values[i])) return false;
    }
    // One value serves all four sides: "5" becomes 5,5,5,5. Nothing is stored before every part
    // has parsed, so a bad list leaves the padding as it was.
    if (parts.size() == 1) std::fill(values + 1, values + 4, values[0]);
    options.settings.paddingTop = values[0];
    options.settings.paddingRight = values[1];
    options.settings.paddingBottom = values[2];
    options.settings.paddingLeft = values[3];
    return true;
}

// Applies one option that takes a value; false when the value does not fit it, with a reason
// in `error` where there is more to say than that.
bool applyValue(std::string_view name, std::string_view value, Options& options, std::string& error) {
    if (name == "-s" || name == "--size") return parseInteger(value, options.settings.pixelSize) && options.settings.pixelSize > 0;
    if (name == "-c" || name == "--chars") return parseCharacterList(value, options.settings.codes, error);
    if (name == "-p" || name == "--padding") return parsePadding(value, options);
    if (name == "--char-spacing") return parseInteger(value, options.settings.charSpacing);
    if (name == "--line-spacing") return parseInteger(value, options.settings.lineSpacing);
    if (name == "--tab-size") return parseInteger(value, options.settings.tabSize) && options.settings.tabSize > 0;
    if (name == "--gap") return parseInteger(value, options.settings.sheetGap) && options.settings.sheetGap >= 0;
    if (name == "--sheet") {
        options.sheetPath = value;
        // An empty path means that no sheet was asked for, so an empty value is refused rather
        // than silently dropping the sheet.
        return !value.empty();
    }
    return false;
}

// These names must match the branches of applyValue. A name missing here is reported as an unknown
// option, and one missing there has every value refused.
bool takesValue(std::string_view name) {
    for (std::string_view known : {"-s", "--size", "-c", "--chars", "-p", "--padding", "--char-spacing",
                                   "--line-spacing", "--tab-size", "--gap", "--sheet"}) {
        if (name == known) return true;
    }
    return false;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    parseCharacterList(DEFAULT_CHARACTERS, options.settings.codes, error);
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            options.helpAsked = true;
            return true;
        }
        if (takesValue(argument)) {
            // Drops any earlier message, so that an empty error after a failure reliably means
            // applyValue gave no reason and the general text is needed.
            error.clear();
            // The bounds test comes first, so applyValue never receives the null pointer that ends
            // argv. The next word is taken as the value even if it starts with a dash, which lets
            // "--char-spacing -1" work.
            if (i + 1 >= argc || !applyValue(argument, argv[i + 1], options, error)) {
                if (error.empty()) error = "bad or missing value for " + std::string(argument);
                return false;
            }
            ++i;
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + std::string(argument);
            return false;
        } else {
            // A lone "-" also lands here, since only longer words starting with a dash count as
            // options.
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

}  // namespace kst::kbf
