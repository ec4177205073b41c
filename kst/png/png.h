#pragma once
// The engine's PNG decoder: a whole PNG file or byte block in, one heap block of 32-bit
// 0xAARRGGBB pixels out, in the layout the caller asks for. The block is a single C-heap
// allocation owned by the caller and released with std::free; the PNG_TARGET_IMAGE_BUFFER
// block is an ImageBuffer, so destroyImageBuffer releases it like any other.
//
// Decoding is strict: the signature, every chunk's CRC, IHDR first, IEND last and no bytes
// after it. Gamma, colour-space and background chunks are not applied; 16-bit samples keep
// their high byte.

#include <cstddef>
#include <cstdint>

namespace kst {

// Output layouts.
// SHORT_HEADER: a 4-byte header (16 bits (width << 3) | 4, then 16 bits height), then
//   width × height pixels, rows top-down, no padding.
// IMAGE_BUFFER: an ImageBuffer whose pitch is the row length rounded up to 32 bytes.
// RGBA_BOTTOM_UP: no header; width × height pixels as the bytes R, G, B, A, bottom row first.
inline constexpr int32_t PNG_TARGET_SHORT_HEADER = 1;
inline constexpr int32_t PNG_TARGET_IMAGE_BUFFER = 2;
inline constexpr int32_t PNG_TARGET_RGBA_BOTTOM_UP = 3;

// Limits, checked before anything is allocated. Like libpng's default user limits, a side may
// not exceed one million pixels; the output block and the inflated image data must each fit
// in a signed 32-bit size, so no size the decoder computes can wrap.
inline constexpr int32_t PNG_MAX_DIMENSION = 1000000;
inline constexpr int64_t PNG_MAX_BLOCK_SIZE = INT32_MAX;

// Decodes a PNG file; null on any failure (unreadable file, invalid PNG, bad target).
void* pngLoadFile(const char* path, int32_t target);

// Decodes `length` bytes of PNG data; only reads `data`. Null on any failure.
void* pngLoadMemory(const void* data, size_t length, int32_t target);

// Why the last pngLoadFile or pngLoadMemory on this thread returned null, as a short English
// phrase such as "chunk CRC mismatch", or for a file that could not be read "file cannot be
// read: " and the system's reason ("No such file or directory", "Permission denied", "Is a
// directory"); "" when it succeeded. The text stays valid after later decodes.
const char* pngFailureReason();

}  // namespace kst
