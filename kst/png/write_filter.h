#pragma once
// The encoder's row filter, shared by its source files and its tests.

#include <cstddef>
#include <cstdint>

namespace kst {

// Filters one scanline of `length` bytes with `bytesPerPixel` bytes per pixel (3 or 4)
// against the scanline above (all zeros for the first row): out[0] becomes the filter type,
// out[1 .. length] the filtered bytes. Of the five filters it keeps the one whose filtered
// bytes, each read as a signed byte, have the least sum of absolute values; ties go to the
// lower filter type. `scratch` holds 4 × length bytes.
void pngFilterRow(const uint8_t* row, const uint8_t* above, size_t length, int32_t bytesPerPixel, uint8_t* out,
                  uint8_t* scratch);

}  // namespace kst
