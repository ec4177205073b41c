#pragma once
// The output block of one decode, in the layout of its target.

#include <cstddef>
#include <cstdint>

#include "kst/png/decoder.h"

namespace kst {

struct PngOutput {
    void* block = nullptr;
    uint8_t* topRow = nullptr;  // where image row 0 starts
    ptrdiff_t rowStride = 0;    // bytes from one image row to the next; negative when stored bottom-up
    int32_t rgbaOrder = 0;      // -1: pixels stored as the bytes R, G, B, A; 0: as the word 0xAARRGGBB
    size_t size = 0;            // the block's size for its target (it may have been allocated larger)
};

// Where the target puts its rows: the block's size, the offset of image row 0 and the bytes
// from one row to the next (negative when stored bottom-up). False for an unknown target.
struct PngLayout {
    size_t size;
    size_t topOffset;
    ptrdiff_t rowStride;
};
bool pngOutputLayout(const PngDecoder& decoder, int32_t target, PngLayout& layout);

// Allocates the block, of at least `capacity` bytes, with its header written; every byte that
// no pixel covers (header fields not set, row padding) is zero. Refuses an unknown target or a
// failed allocation.
PngRefusal pngAllocateOutput(PngOutput& output, const PngDecoder& decoder, int32_t target, size_t capacity = 0);

// Zeroes the row padding again, after the block held other bytes there.
void pngClearPadding(const PngOutput& output, const PngDecoder& decoder);

}  // namespace kst
