#pragma once
// Rows of 4-byte pixels set to one value: the plain loop, and an AVX2 one with aligned
// 32-byte stores, chosen once by what the processor has. drawBox fills through it.

#include <cstddef>
#include <cstdint>

namespace kst {

// `rows` rows of `count` pixels from `first`, each `pitch` bytes after the one before.
using FillRows = void (*)(uint8_t* first, ptrdiff_t pitch, int32_t rows, size_t count, uint32_t pixel);

void fillRowsPlain(uint8_t* first, ptrdiff_t pitch, int32_t rows, size_t count, uint32_t pixel);
FillRows fillRowsAvx2();  // null without AVX2
FillRows fastestFillRows();

}  // namespace kst
