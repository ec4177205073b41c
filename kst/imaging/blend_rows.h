#pragma once
// Whole-row forms of the engine's thirty blend functions, for drawing with a BlendMode id
// 8…37: the same pixels as calling the mode's function once per pixel, several pixels at a
// time.

#include <cstdint>

#include "platform/pixels/put_image_rows.h"

namespace kst {

// The row function of a BlendMode id 8…37 for the widest vectors this processor runs
// (chosen once); null for any other id.
BlendRowFunction engineBlendRow(int32_t mode);

// The row function of an id 8…37 four pixels at a time (SSE2, any x86-64), and eight at a
// time (AVX2; null when the processor lacks it).
BlendRowFunction sse2BlendRow(int32_t mode);
BlendRowFunction avx2BlendRow(int32_t mode);

}  // namespace kst
