#pragma once
// Fonts made from TrueType, OpenType, Type 1 or bitmap font files while the game runs: the
// optional module Kestrune::truetype (FreeType and HarfBuzz), linked only by a game that asks
// for it. The font is the one kbf-maker makes with the same size and characters, byte for byte
// on its tables and glyph sheet, built in memory.

#include <cstdint>

#include "kst/font/bitmap_font.h"

namespace kst {

// -1 on success, 0 on failure (the font is then untouched; trueTypeFailureReason says why).
// `characters` lists what to make as kbf-maker's --chars does ("latin,greek,0x20AC", "@FILE");
// null or "" takes latin. The glyph sheet is made in the pixel format of the window, so call
// it once the window is open.
int32_t loadTrueTypeFont(BitmapFont& font, const char* path, int32_t pixelSize, const char* characters);
// Why the last loadTrueTypeFont on this thread failed, one sentence that says what to do, such
// as "cannot read x.ttf: give a TrueType, OpenType, Type 1 or bitmap font file"; "" when it
// succeeded.
const char* trueTypeFailureReason();

}  // namespace kst
