#pragma once
// Buffers made and filled in one pass: the fill of createImageBuffer at the speed of memset,
// and the buffers that are made only to receive a copy, where each byte is written once.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/pixels/fill_rows.h"
#include "platform/platform.h"

namespace kst {

// Writes `pixel` (already in the buffer's own size, 1, 2 or 4 bytes) over `bytes` bytes
// from `start`, which is a whole number of pixels. Inline: drawBox calls it once a row.
inline void fillPixels(uint8_t* start, size_t bytes, uint32_t pixel, int32_t bytesPerPixel) {
    const uint32_t word = bytesPerPixel == 1 ? pixel * 0x01010101u : bytesPerPixel == 2 ? pixel * 0x00010001u : pixel;
    if (word == (word & 0xFF) * 0x01010101u) {
        std::memset(start, static_cast<int>(word & 0xFF), bytes);
        return;
    }
    // A run starts on a pixel boundary; a 2-byte pixel off a word boundary goes first, and
    // from there the pattern is the same in every word.
    if ((reinterpret_cast<uintptr_t>(start) & 3) != 0 && bytes >= 2) {
        std::memcpy(start, &word, 2);
        start += 2;
        bytes -= 2;
    }
    fastestFillRows()(start, 0, 1, bytes / 4, word);
    if (bytes % 4 != 0) std::memcpy(start + bytes - 2, &word, 2);  // the last of an odd count of 2-byte pixels
}

// createImageBuffer(width, height, fillColour, depthBits, 0) followed by
// putImage(buffer, 0, 0, source, x1, y1, x2, y2, 1, PUT_COPY, …): the same bytes, but the
// copied pixels are not filled first. A source of another pixel size copies nothing.
ImageBuffer* createImageBufferCopy(int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits,
                                   const ImageBuffer* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// createImageBuffer for a caller that writes every pixel itself: only the padding past
// each row's last pixel gets `fillColour`.
ImageBuffer* createImageBufferToWrite(int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits);

}  // namespace kst
