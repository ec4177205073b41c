#pragma once
// Giving an image a new size, optionally resampling its pixels.

#include <cstdint>

#include "kst/imaging/image.h"

namespace kst {

// Both bits must be set for the old pixels to be resampled into the new size.
inline constexpr int32_t RESIZE_SCALE_CONTENT = 0x44;
// Bilinear sampling instead of nearest neighbour.
inline constexpr int32_t RESIZE_BILINEAR = 0x100;

// Afterwards the image is w × h with a new buffer and no alpha copy; opacity is kept.
// Without RESIZE_SCALE_CONTENT the new buffer is all IMAGE_BLANK_COLOUR. w or h of 0 or
// less leaves the image empty. The image keeps its depth; bilinear sampling mixes 4-byte
// pixels byte by byte and 2-byte ones field by field, and samples 1-byte ones as nearest.
void resize(Image& image, int32_t w, int32_t h, int32_t flags);

}  // namespace kst
