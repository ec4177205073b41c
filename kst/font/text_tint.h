#pragma once
// The pixel rule of coloured text: each glyph pixel multiplied by the colour, channel by
// channel (alpha included), then alpha-blended as BLEND_ALPHA blends.

#include <cstdint>

#include "platform/pixels/put_image_rows.h"

namespace kst {

// t = the source's channels × the colour's / 255, rounded to the nearest (no product falls
// on a half); then each channel d + floor((t − d) × t's alpha / 256). `colour` points at the
// uint32_t 0xAARRGGBB.
uint32_t tintedAlphaPixel(uint32_t source, uint32_t destination, void* colour);
// The same on a whole row: eight pixels at a time with AVX2, else one by one.
BlendRowFunction tintedAlphaRow();

}  // namespace kst
