/*
 * Turns inflated scanlines into the 32-bit pixels of a newly allocated output block. Each row is
 * unfiltered in place, then converted straight into its output row or, when interlaced, by way of
 * a scratch row. decoder.data must already hold the rows of all passes back to back, each led by
 * its filter byte.
 */
#include <cstdlib>

#include "kst/assets/png_convert.h"
#include "kst/assets/png_decoder.h"
#include "kst/assets/png_output.h"

namespace kst {

namespace {

uint32_t* outputRow(const PngOutput& output, uint32_t y) {
    return reinterpret_cast<uint32_t*>(output.topRow + output.rowStride * static_cast<ptrdiff_t>(y));
}

// Unfilters and converts every row of every pass, in place in the inflated data. Rows of an
// interlaced pass are converted into `scratch`, then spread over their columns.
int32_t decodePasses(PngDecoder& decoder, const PngOutput& output, const PngConverter& converter, uint32_t* scratch) {
    uint8_t* cursor = decoder.data;
    for (int32_t index = 0; index < pngPassCount(decoder); ++index) {
        const PngPass& pass = pngPassAt(decoder, index);
        const uint32_t columns = pngPassColumns(decoder, pass);
        const uint32_t rows = pngPassRows(decoder, pass);
        // pngRowBytes counts the filter byte, length does not. A pass without pixels has 0 rows,
        // so its length goes unused.
        const auto length = static_cast<uint32_t>(pngRowBytes(decoder, pass)) - 1;
        const uint8_t* previous = nullptr;
        for (uint32_t r = 0; r < rows; ++r) {
            uint8_t* row = cursor + 1;
            if (pngUnfilterRow(row, previous, length, decoder.bytesPerPixel, cursor[0])) return 1;
            // With pass {0, 4, 4, 8}, r = 1 lands on y = 12.
            const uint32_t y = static_cast<uint32_t>(pass.startRow) + r * static_cast<uint32_t>(pass.rowStep);
            uint32_t* pixels = outputRow(output, y);
            if (scratch) {
                pngConvertRow(converter, decoder, row, scratch, columns);
                for (uint32_t i = 0; i < columns; ++i) pixels[pass.startColumn + i * pass.columnStep] = scratch[i];
            } else {
                pngConvertRow(converter, decoder, row, pixels, columns);
            }
            // The next row's filter works from this row's unfiltered bytes, so conversion has to
            // write elsewhere. Each pass starts again from null.
            previous = row;
            cursor += length + 1;
        }
    }
    return 0;
}

}  // namespace

void* pngDecodePixels(PngDecoder& decoder, int32_t target) {
    if (!decoder.parsed) return nullptr;
    PngOutput output;
    if (pngAllocateOutput(output, decoder, target)) return nullptr;
    uint32_t* scratch = nullptr;
    if (decoder.interlaceMethod == 1) {
        scratch = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(decoder.width) * 4));
    }
    // decodePasses takes a null scratch to mean direct conversion, so a failed allocation for an
    // interlaced image has to stop here.
    int32_t failed = decoder.interlaceMethod == 1 && !scratch;
    if (!failed) {
        PngConverter converter;
        pngPrepareConverter(converter, decoder, output.rgbaOrder);
        failed = decodePasses(decoder, output, converter, scratch);
    }
    std::free(scratch);
    // On success the block passes to the caller, who must free it.
    if (!failed) return output.block;
    std::free(output.block);
    return nullptr;
}

}  // namespace kst
