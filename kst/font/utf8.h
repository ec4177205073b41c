#pragma once
// Reading text as UTF-8, one code point at a time, never past the end of the view.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kst {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The code point starting at text[at], moving `at` past it. A malformed sequence (a stray
// continuation byte, an overlong form, a surrogate, a value above U+10FFFF, or a sequence cut
// short) gives U+FFFD and moves past its longest valid beginning, at least one byte, so each
// maximal bad piece becomes one U+FFFD as Unicode recommends.
char32_t nextCodePoint(std::string_view text, size_t& at);

}  // namespace kst
