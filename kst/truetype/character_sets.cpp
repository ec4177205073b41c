/*
 * Turns a comma-separated description of characters into a sorted list of code points. The text is
 * split at commas, and each part is tried as a set name, then as @ and a file, then as a code or
 * range. A set name goes back through the same list parser with its stored ranges, so sets and
 * typed ranges obey the same checks. The parts append to one shared vector, and the first bad part
 * stops the parse with its reason in the error string.
 */
#include "kst/truetype/character_sets.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

#include "kst/font/utf8.h"

namespace kst::kbf {

namespace {

constexpr int32_t MAX_CODE_POINT = 0x10FFFF;

// The parts are views into `text`, which must outlive them. Empty parts are kept, so "65,,66"
// gives three and an empty text gives one; parseCodePart then refuses the empty one.
std::vector<std::string_view> splitOnComma(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        // Without a further comma the count is npos minus start, which substr cuts to the rest of
        // the text.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

// A code point written as decimal, 0x… or U+… hexadecimal.
bool parseCodePoint(std::string_view text, int32_t& code) {
    int base = 10;
    // More than two characters are required, so a bare "0x" stays decimal and fails at the x.
    if (text.size() > 2 && (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X" || text.substr(0, 2) == "U+" ||
                            text.substr(0, 2) == "u+")) {
        text.remove_prefix(2);
        base = 16;
    }
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, code, base);
    // Reading must stop exactly at the end: "12a" stops at the a and is refused, as is a number
    // too large for 32 bits.
    return error == std::errc() && last == end && !text.empty();
}

// The named character sets, as ranges of code points.
struct NamedSet {
    std::string_view name;
    std::string_view ranges;
};
constexpr NamedSet NAMED_SETS[] = {
    {"latin", "32-126,0xA0-0xFF"},
    {"latin-ext", "0x100-0x24F,0x1E00-0x1EFF,0x2010-0x205E,0x20A0-0x20C0,0xFFFD"},
    {"greek", "0x370-0x3FF,0x1F00-0x1FFF"},
    {"cyrillic", "0x400-0x52F"},
    {"kana", "0x3000-0x30FF,0x31F0-0x31FF"},
};

// Declared ahead because parseCodePart and parseCodeList call each other.
bool parseCodeList(std::string_view text, std::vector<int32_t>& codes, std::string& error);

// The characters of a UTF-8 text file, line breaks and other control codes left out.
bool readTextFileCodes(const std::string& path, std::vector<int32_t>& codes, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file && !file.eof()) {
        error = "cannot read the character file " + path;
        return false;
    }
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        const char32_t code = kst::nextCodePoint(text, at);
        // The decoder's replacement character marks bad bytes, but a file may also hold a real
        // U+FFFD, whose three bytes are compared here to tell the two apart.
        if (code == kst::REPLACEMENT_CHARACTER && text.compare(start, 3, "\xEF\xBF\xBD") != 0) {
            error = "the character file " + path + " is not UTF-8 text (byte " + std::to_string(start) + ")";
            return false;
        }
        if (code >= 32 && code != 127) codes.push_back(static_cast<int32_t>(code));
    }
    return true;
}

bool parseCodePart(std::string_view part, std::vector<int32_t>& codes, std::string& error) {
    for (const NamedSet& set : NAMED_SETS)
        if (part == set.name) return parseCodeList(set.ranges, codes, error);
    if (!part.empty() && part[0] == '@') return readTextFileCodes(std::string(part.substr(1)), codes, error);
    // The search starts at 1, so a leading minus is no range sign: "-5" is read as one number and
    // refused for being below 1.
    const size_t dash = part.find('-', 1);
    int32_t first = 0;
    int32_t last = 0;
    // A single code is parsed into both ends, making it a range of one.
    const bool read = dash == std::string_view::npos
                          ? parseCodePoint(part, first) && parseCodePoint(part, last)
                          : parseCodePoint(part.substr(0, dash), first) && parseCodePoint(part.substr(dash + 1), last);
    if (!read || first < 1 || last > MAX_CODE_POINT || first > last) {
        error = "bad --chars part \"" + std::string(part) +
                "\": give code points 1-0x10FFFF, ranges such as 0x370-0x3FF, a set (latin, latin-ext, greek, "
                "cyrillic, kana) or @FILE";
        return false;
    }
    for (int32_t code = first; code <= last; ++code) codes.push_back(code);
    return true;
}

bool parseCodeList(std::string_view text, std::vector<int32_t>& codes, std::string& error) {
    for (std::string_view part : splitOnComma(text)) {
        if (!parseCodePart(part, codes, error)) return false;
    }
    return true;
}

}  // namespace

bool parseCharacterList(std::string_view text, std::vector<int32_t>& codes, std::string& error) {
    codes.clear();
    if (!parseCodeList(text, codes, error)) return false;
    // unique drops only neighbouring repeats, so the sort must come first: "latin,65" yields 65
    // once.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return true;
}

}  // namespace kst::kbf
