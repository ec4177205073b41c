#pragma once
// Whole-row forms of the engine's thirty blend functions, for drawing with a BlendMode id
// 8…37: the same pixels as calling the mode's function once per pixel, eight pixels at a
// time with AVX2.

#include <cstdint>

#include "platform/pixels/put_image_rows.h"

namespace kst {

// The row function of a BlendMode id 8…37; null for any other id, and for every id on a
// processor without AVX2, where drawing calls the blend function pixel by pixel (in four
// lanes of SSE2 the row form is no faster than that), BLEND_NORMAL excepted: its row works
// in whole numbers and runs in SSE2 as well. KESTRUNE_NO_SIMD=1 leaves every id without one.
BlendRowFunction engineBlendRow(int32_t mode);

}  // namespace kst
