#pragma once
// The font built into the engine, so a game prints text before it has a font of its own:
// DejaVu Sans at 16 pixels (line height 22), with Latin (ASCII, Latin-1), Greek and Cyrillic,
// U+FFFD, dashes, quotes, the bullet, the ellipsis and the euro sign; white glyphs, kerned.

#include <cstdint>

#include "kst/font/bitmap_font.h"
#include "kst/imaging/image.h"

namespace kst {

// The built-in font, loaded on first use (thread-safe); the engine owns it. Its glyph sheet is
// made in the pixel format of the window, so first use should come after the window opens.
const BitmapFont& defaultFont();
// UTF-8 text in the built-in font, in a colour (0xAARRGGBB) as drawFontTextColored draws it.
void drawText(Image& target, const char* text, int32_t x, int32_t y, uint32_t color);

}  // namespace kst
