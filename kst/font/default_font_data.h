#pragma once
// The bytes of the built-in font's KBF file (kst/font/data/default-font.kbf), compiled in.

namespace kst {

extern const unsigned char DEFAULT_FONT_KBF[];
extern const long DEFAULT_FONT_KBF_SIZE;

}  // namespace kst
