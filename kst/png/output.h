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
};

// Allocates the block with its header written; every byte that no pixel covers (header fields
// not set, row padding) is zero. Refuses an unknown target or a failed allocation.
PngRefusal pngAllocateOutput(PngOutput& output, const PngDecoder& decoder, int32_t target);

}  // namespace kst
