#pragma once
// Buffers made and filled in one pass: the fill of createImageBuffer at the speed of memset,
// and the buffers that are made only to receive a copy, where each byte is written once.

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace kst {

// Writes `pixel` (already in the buffer's own size, 1, 2 or 4 bytes) over `bytes` bytes
// from `start`, which is a whole number of pixels.
void fillPixels(uint8_t* start, size_t bytes, uint32_t pixel, int32_t bytesPerPixel);

// createImageBuffer(width, height, fillColour, depthBits, 0) followed by
// putImage(buffer, 0, 0, source, x1, y1, x2, y2, 1, PUT_COPY, …): the same bytes, but the
// copied pixels are not filled first. A source of another pixel size copies nothing.
ImageBuffer* createImageBufferCopy(int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits,
                                   const ImageBuffer* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// createImageBuffer for a caller that writes every pixel itself: only the padding past
// each row's last pixel gets `fillColour`.
ImageBuffer* createImageBufferToWrite(int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits);

}  // namespace kst
