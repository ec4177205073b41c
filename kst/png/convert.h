#pragma once
// Turns unfiltered scanlines into 32-bit pixels, a row at a time.

#include <cstdint>

#include "kst/png/decoder.h"

namespace kst {

struct PngConverter {
    int32_t rgbaOrder = 0;     // -1: pixels stored as the bytes R, G, B, A; 0: as the word 0xAARRGGBB
    uint32_t lookup[256] = {};  // grey sample or palette index → pixel, for depths up to 8
};

void pngPrepareConverter(PngConverter& converter, const PngDecoder& decoder, int32_t rgbaOrder);

// Converts the first `count` pixels of an unfiltered row (filter byte excluded) into `pixels`.
void pngConvertRow(const PngConverter& converter, const PngDecoder& decoder, const uint8_t* row, uint32_t* pixels,
                   uint32_t count);

// Converts the leading pixels of an opaque 8-bit RGB row with vector shuffles where the processor
// has them; returns how many it converted (the rest are left to the caller), 0 without them.
uint32_t pngConvertOpaqueRgbFast(const uint8_t* row, uint32_t* pixels, uint32_t count, int32_t rgbaOrder);

}  // namespace kst
