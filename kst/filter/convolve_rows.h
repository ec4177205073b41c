#pragma once
// One row of a 3 × 3 convolution whose sums fit a table of output bytes (see convolve.cpp):
// the plain loop, and an AVX2 one that sums 16 bytes at a time in 16-bit lanes, which it
// may only do when every sum fits them.

#include <cstdint>

namespace kst {

// Kernels whose sums span more than this many values go without a table.
inline constexpr int64_t CONVOLUTION_TABLE_LIMIT = 1 << 16;

// Writes bytes 0…2 of pixels 1…width − 2 of `out` from the three unfiltered rows (above,
// current, below): table[the channel's weighted sum − lowest].
using ConvolveTableRow = void (*)(uint8_t* out, const uint8_t* const rows[3], int32_t width, const int32_t* weights,
                                  const uint8_t* table, int32_t lowest);

void convolveTableRowPlain(uint8_t* out, const uint8_t* const rows[3], int32_t width, const int32_t* weights,
                           const uint8_t* table, int32_t lowest);
// Null where the processor lacks AVX2 or a sum in low…high would not fit 16 bits.
ConvolveTableRow convolveTableRowAvx2(int32_t low, int32_t high);

// The fastest row for sums in low…high.
inline ConvolveTableRow convolveTableRowFor(int32_t low, int32_t high) {
    const ConvolveTableRow faster = convolveTableRowAvx2(low, high);
    return faster ? faster : convolveTableRowPlain;
}

}  // namespace kst
