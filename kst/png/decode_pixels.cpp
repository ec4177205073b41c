#include <cstdlib>
#include <cstring>

#include "kst/png/convert.h"
#include "kst/png/decoder.h"
#include "kst/png/inflate.h"
#include "kst/png/output.h"

// One pass over the image: the zlib stream is inflated a block of rows at a time into a small
// window that stays in the cache, and each row is unfiltered in place and converted straight
// into the output block. The window holds one extra row in front of the block: the row above
// the block's first row.

namespace kst {

namespace {

constexpr uint32_t WINDOW_TARGET_BYTES = 128 * 1024;

struct RowWindow {
    uint8_t* bytes;
    uint32_t blockRows;  // rows inflated per block, for the widest pass
};

uint32_t* outputRow(const PngOutput& output, uint32_t y) {
    return reinterpret_cast<uint32_t*>(output.topRow + output.rowStride * static_cast<ptrdiff_t>(y));
}

// The widest pass is the last one (or the only one): its rows size the window.
PngRefusal allocateWindow(PngDecoder& decoder, RowWindow& window) {
    const uint64_t widest = pngRowBytes(decoder, pngPassAt(decoder, pngPassCount(decoder) - 1));
    // Whole runs of Paeth rows fit in a block, so a block boundary seldom splits one; rows too
    // long for even one run in a few times the target size go one at a time.
    const auto fitting = static_cast<uint32_t>(WINDOW_TARGET_BYTES / widest);
    if (fitting >= PNG_PAETH_ROWS) {
        window.blockRows = fitting / PNG_PAETH_ROWS * PNG_PAETH_ROWS;
    } else {
        window.blockRows = widest * PNG_PAETH_ROWS <= 4 * WINDOW_TARGET_BYTES ? PNG_PAETH_ROWS : 1;
    }
    decoder.dataSize = static_cast<uint32_t>(widest * (window.blockRows + 1));
    decoder.data = static_cast<uint8_t*>(std::malloc(decoder.dataSize));
    window.bytes = decoder.data;
    return decoder.data ? PNG_OK : PNG_REFUSED_OUT_OF_MEMORY;
}

struct PassContext {
    const PngOutput& output;
    const PngConverter& converter;
    uint32_t* scratch;  // one converted row of an interlaced pass, before it is spread out
};

void storeRow(const PngDecoder& decoder, const PassContext& context, const PngPass& pass, uint32_t y,
              const uint8_t* row, uint32_t columns) {
    uint32_t* pixels = outputRow(context.output, y);
    if (!context.scratch) return pngConvertRow(context.converter, decoder, row, pixels, columns);
    pngConvertRow(context.converter, decoder, row, context.scratch, columns);
    for (uint32_t i = 0; i < columns; ++i) pixels[pass.startColumn + i * pass.columnStep] = context.scratch[i];
}

bool startsPaethRun(const uint8_t* row, uint32_t rowBytes, uint32_t available) {
    if (available < PNG_PAETH_ROWS) return false;
    for (uint32_t i = 0; i < PNG_PAETH_ROWS; ++i) {
        if (row[i * rowBytes] != 4) return false;
    }
    return true;
}

// Unfilters the row at `row` (filter byte first), or a run of Paeth rows at once; returns how
// many rows, 0 on an unknown filter type. Rows lie back to back, with the one above at
// row - rowBytes whenever `previous` is set.
uint32_t unfilterRows(const PngDecoder& decoder, uint8_t* row, const uint8_t* previous, uint32_t rowBytes,
                      uint32_t available) {
    if (previous && startsPaethRun(row, rowBytes, available) &&
        pngUnfilterPaethRows(row + 1, rowBytes, rowBytes - 1, decoder.bytesPerPixel)) {
        return PNG_PAETH_ROWS;
    }
    return pngUnfilterRow(row + 1, previous, rowBytes - 1, decoder.bytesPerPixel, row[0]) ? 0 : 1;
}

PngRefusal decodePass(PngDecoder& decoder, PngInflater& inflater, const RowWindow& window,
                      const PassContext& context, const PngPass& pass) {
    const uint32_t columns = pngPassColumns(decoder, pass);
    const uint32_t rows = pngPassRows(decoder, pass);
    if (rows == 0) return PNG_OK;
    const auto rowBytes = static_cast<uint32_t>(pngRowBytes(decoder, pass));
    uint8_t* block = window.bytes + rowBytes;
    const uint8_t* previous = nullptr;
    for (uint32_t first = 0; first < rows; first += window.blockRows) {
        const uint32_t count = rows - first < window.blockRows ? rows - first : window.blockRows;
        if (PngRefusal refusal = pngInflate(inflater, decoder, block, count * rowBytes)) return refusal;
        for (uint32_t i = 0; i < count;) {
            uint8_t* row = block + i * rowBytes;
            const uint32_t done = unfilterRows(decoder, row, previous, rowBytes, count - i);
            if (done == 0) return PNG_REFUSED_FILTER_TYPE;
            for (uint32_t j = 0; j < done; ++j) {
                const uint32_t y =
                    static_cast<uint32_t>(pass.startRow) + (first + i + j) * static_cast<uint32_t>(pass.rowStep);
                storeRow(decoder, context, pass, y, row + j * rowBytes + 1, columns);
            }
            i += done;
            previous = block + (i - 1) * rowBytes + 1;
        }
        std::memcpy(window.bytes, previous - 1, rowBytes);
        previous = window.bytes + 1;
    }
    return PNG_OK;
}

PngRefusal decodeImage(PngDecoder& decoder, const PngOutput& output, uint32_t* scratch) {
    PngInflater inflater;
    RowWindow window{};
    if (PngRefusal refusal = pngInflateBegin(inflater, decoder)) return refusal;
    if (PngRefusal refusal = allocateWindow(decoder, window)) return refusal;
    PngConverter converter;
    pngPrepareConverter(converter, decoder, output.rgbaOrder);
    const PassContext context{output, converter, scratch};
    for (int32_t pass = 0; pass < pngPassCount(decoder); ++pass) {
        if (PngRefusal refusal = decodePass(decoder, inflater, window, context, pngPassAt(decoder, pass))) {
            return refusal;
        }
    }
    return pngInflateFinish(inflater, decoder);
}

}  // namespace

PngRefusal pngDecodePixels(PngDecoder& decoder, int32_t target, void*& block) {
    block = nullptr;
    if (!decoder.parsed) return PNG_REFUSED_NOT_PARSED;
    PngOutput output;
    if (PngRefusal refusal = pngAllocateOutput(output, decoder, target)) return refusal;
    uint32_t* scratch = nullptr;
    PngRefusal refusal = PNG_OK;
    if (decoder.interlaceMethod == 1) {
        scratch = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(decoder.width) * 4));
        if (!scratch) refusal = PNG_REFUSED_OUT_OF_MEMORY;
    }
    if (!refusal) refusal = decodeImage(decoder, output, scratch);
    std::free(scratch);
    if (refusal) {
        std::free(output.block);
        return refusal;
    }
    block = output.block;
    return PNG_OK;
}

}  // namespace kst
