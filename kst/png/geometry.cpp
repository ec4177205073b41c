/*
 * Turns the image size and a pass's start and step into column, row and byte counts, which size
 * the buffers and drive the row loops. An image without interlacing counts as one pass covering
 * everything.
 */
#include "kst/png/decoder.h"

namespace kst {

int32_t pngPassCount(const PngDecoder& decoder) { return decoder.interlaceMethod == 1 ? 7 : 1; }

const PngPass& pngPassAt(const PngDecoder& decoder, int32_t pass) {
    return decoder.interlaceMethod == 1 ? PNG_ADAM7_PASSES[pass] : PNG_WHOLE_IMAGE_PASS;
}

uint32_t pngPassColumns(const PngDecoder& decoder, const PngPass& pass) {
    if (decoder.width <= pass.startColumn) return 0;
    // Division rounding up: width 10, start 4, step 8 gives 13 / 8 = 1 column.
    return static_cast<uint32_t>((decoder.width - pass.startColumn + pass.columnStep - 1) / pass.columnStep);
}

// A pass whose starting column lies at or beyond the width has no rows at all.
uint32_t pngPassRows(const PngDecoder& decoder, const PngPass& pass) {
    if (decoder.width <= pass.startColumn || decoder.height <= pass.startRow) return 0;
    return static_cast<uint32_t>((decoder.height - pass.startRow + pass.rowStep - 1) / pass.rowStep);
}

uint64_t pngRowBytes(const PngDecoder& decoder, const PngPass& pass) {
    const uint64_t columns = pngPassColumns(decoder, pass);
    if (columns == 0) return 0;
    const uint64_t channels = decoder.colorType == 2 ? 3 : decoder.colorType == 4 ? 2 : decoder.colorType == 6 ? 4 : 1;
    // Ten 1-bit grey pixels take 17 / 8 = 2 bytes, plus the filter byte: 3. Rounding before
    // multiplying by channels is exact, since PNG allows depths below 8 only with one channel.
    return (columns * decoder.bitDepth + 7) / 8 * channels + 1;
}

uint64_t pngExpectedDataSize(const PngDecoder& decoder) {
    uint64_t total = 0;
    for (int32_t pass = 0; pass < pngPassCount(decoder); ++pass) {
        const PngPass& geometry = pngPassAt(decoder, pass);
        total += pngPassRows(decoder, geometry) * pngRowBytes(decoder, geometry);
    }
    return total;
}

}  // namespace kst
