#pragma once
// Which characters a font is made with, as kbf-maker's --chars and loadTrueTypeFont take them:
// parts separated by commas, each a code point (decimal, 0x… or U+… hexadecimal), a range of
// them (0x370-0x3FF), a named set (latin, latin-ext, greek, cyrillic, kana) or @FILE for every
// character of a UTF-8 text file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kst::kbf {

// The characters made when none are named: latin (32-126 and 0xA0-0xFF).
inline constexpr std::string_view DEFAULT_CHARACTERS = "latin";

// The code points of `list`, ascending, without repeats; false with a reason in `error` for a
// part that is none of the above, or a file that cannot be read or is not UTF-8.
bool parseCharacterList(std::string_view list, std::vector<int32_t>& codes, std::string& error);

}  // namespace kst::kbf
