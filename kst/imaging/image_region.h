#pragma once
// The copy step shared by the fill operations that take a region of a buffer.

#include <cstdint>

#include "kst/imaging/image.h"

namespace kst {

// Makes the (released) image a w × h copy of the source's region at (sx, sy), w or h of 0
// or less meaning the source's own; the new buffer has the source's depth and is
// IMAGE_BLANK_COLOUR wherever the region does not reach. Returns -1, or 0 when the buffer cannot be made.
int32_t copyRegion(Image& image, const ImageBuffer& source, int32_t sx, int32_t sy, int32_t w, int32_t h);

}  // namespace kst
