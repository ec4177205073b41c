#include <cstdlib>
#include <cstring>

#include "kst/png/convert.h"
#include "kst/png/decoder.h"
#include "kst/png/inflate.h"
#include "kst/png/output.h"

// One pass over the image. The image data are inflated whole when libdeflate takes the
// stream, else a block of rows at a time by zlib into a small window that stays in the cache;
// each row is unfiltered in place and converted straight into the output block. The window
// holds one extra row in front of the block: the row above the block's first row.

namespace kst {

namespace {

constexpr uint32_t WINDOW_TARGET_BYTES = 128 * 1024;

// Where the rows come from: blocks that the streaming inflater fills in the window at `bytes`,
// or, without an inflater, the whole inflated image data, the next row at `bytes`.
struct RowFeed {
    PngInflater* inflater;
    uint8_t* bytes;
    uint32_t blockRows;  // rows per block, for the widest pass
};

uint32_t* outputRow(const PngOutput& output, uint32_t y) {
    return reinterpret_cast<uint32_t*>(output.topRow + output.rowStride * static_cast<ptrdiff_t>(y));
}

// The widest pass is the last one (or the only one): its rows size the window.
PngRefusal allocateWindow(PngDecoder& decoder, RowFeed& window) {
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

// The next `count` rows of `rowBytes` bytes, at `block`.
PngRefusal nextBlock(const PngDecoder& decoder, RowFeed& feed, uint32_t rowBytes, uint32_t count, uint8_t*& block) {
    if (!feed.inflater) {
        block = feed.bytes;
        feed.bytes += static_cast<size_t>(count) * rowBytes;
        return PNG_OK;
    }
    block = feed.bytes + rowBytes;
    return pngInflate(*feed.inflater, decoder, block, count * rowBytes);
}

PngRefusal decodePass(PngDecoder& decoder, RowFeed& feed, const PassContext& context, const PngPass& pass) {
    const uint32_t columns = pngPassColumns(decoder, pass);
    const uint32_t rows = pngPassRows(decoder, pass);
    if (rows == 0) return PNG_OK;
    const auto rowBytes = static_cast<uint32_t>(pngRowBytes(decoder, pass));
    const uint8_t* previous = nullptr;
    for (uint32_t first = 0; first < rows; first += feed.blockRows) {
        const uint32_t count = rows - first < feed.blockRows ? rows - first : feed.blockRows;
        uint8_t* block = nullptr;
        if (PngRefusal refusal = nextBlock(decoder, feed, rowBytes, count, block)) return refusal;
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
        if (feed.inflater) {  // the block's last row moves to the head of the window
            std::memcpy(feed.bytes, previous - 1, rowBytes);
            previous = feed.bytes + 1;
        }
    }
    return PNG_OK;
}

PngRefusal decodePasses(PngDecoder& decoder, RowFeed& feed, const PngOutput& output, uint32_t* scratch) {
    PngConverter converter;
    pngPrepareConverter(converter, decoder, output.rgbaOrder);
    const PassContext context{output, converter, scratch};
    for (int32_t pass = 0; pass < pngPassCount(decoder); ++pass) {
        if (PngRefusal refusal = decodePass(decoder, feed, context, pngPassAt(decoder, pass))) return refusal;
    }
    return PNG_OK;
}

PngRefusal decodeStreaming(PngDecoder& decoder, const PngOutput& output, uint32_t* scratch) {
    PngInflater inflater;
    RowFeed feed{&inflater, nullptr, 0};
    if (PngRefusal refusal = pngInflateBegin(inflater, decoder)) return refusal;
    if (PngRefusal refusal = allocateWindow(decoder, feed)) return refusal;
    if (PngRefusal refusal = decodePasses(decoder, feed, output, scratch)) return refusal;
    return pngInflateFinish(inflater, decoder);
}

// The size of an output block that holds the inflated image data as well, behind the rows'
// places, or 0 when its layout does not allow that. Rows are unfiltered and converted from the
// top down, one or a run of PNG_PAETH_ROWS at a time, so the pixels of each row must end
// before its own scanline starts: that scanline is still to be read and then serves as the row
// above the next one. Pixels and scanlines both advance by a fixed step, so checking the first
// and last rows is enough. The byte after the last scanline is room the Paeth runs may read.
size_t inPlaceCapacity(const PngDecoder& decoder, const PngLayout& layout, uint64_t dataSize) {
    if (decoder.interlaceMethod == 1 || layout.rowStride < 0) return 0;
    const auto stride = static_cast<int64_t>(layout.rowStride);
    const auto rowBytes = static_cast<int64_t>(pngRowBytes(decoder, PNG_WHOLE_IMAGE_PASS));
    const int64_t height = decoder.height;
    const auto top = static_cast<int64_t>(layout.topOffset);
    const int64_t firstRow = top + stride;
    const int64_t lastRow = top + height * stride - (height - 1) * rowBytes;
    const int64_t dataStart = firstRow > lastRow ? firstRow : lastRow;
    const auto needed = static_cast<size_t>(dataStart + static_cast<int64_t>(dataSize) + 1);
    return needed > layout.size ? needed : layout.size;
}

// The fast path: libdeflate inflates the whole image data into the output block itself (or,
// where the layout leaves no room, into a buffer of its own), and the rows are decoded from
// there. False, with the output block released, when libdeflate refuses the stream or memory
// runs short: the streaming decode then judges the file.
bool decodeWhole(PngDecoder& decoder, int32_t target, PngOutput& output, uint32_t* scratch, PngRefusal& refusal) {
    PngLayout layout{};
    if (!pngOutputLayout(decoder, target, layout)) return false;
    const uint64_t dataSize = pngExpectedDataSize(decoder);  // within the data limit: fits in 32 bits
    const size_t capacity = inPlaceCapacity(decoder, layout, dataSize);
    if (pngAllocateOutput(output, decoder, target, capacity)) return false;
    auto* block = static_cast<uint8_t*>(output.block);
    // One byte more: the Paeth runs may read the byte after a row, also after the last row.
    uint8_t* data = capacity ? block + capacity - 1 - dataSize : static_cast<uint8_t*>(std::malloc(dataSize + 1));
    decoder.data = capacity ? nullptr : data;
    if (!data || !pngInflateWhole(decoder, data, static_cast<uint32_t>(dataSize))) {
        std::free(output.block);
        output = PngOutput{};
        return false;
    }
    RowFeed feed{nullptr, data, UINT32_MAX};
    refusal = decodePasses(decoder, feed, output, scratch);
    if (capacity && !refusal) {
        pngClearPadding(output, decoder);
        // Shrinking gives the room back in place (a failed shrink leaves the block as it is).
        if (void* shrunk = std::realloc(output.block, output.size)) output.block = shrunk;
    }
    return true;
}

}  // namespace

PngRefusal pngDecodePixels(PngDecoder& decoder, int32_t target, void*& block) {
    block = nullptr;
    if (!decoder.parsed) return PNG_REFUSED_NOT_PARSED;
    uint32_t* scratch = nullptr;
    if (decoder.interlaceMethod == 1) {
        scratch = static_cast<uint32_t*>(std::malloc(static_cast<size_t>(decoder.width) * 4));
        if (!scratch) return PNG_REFUSED_OUT_OF_MEMORY;
    }
    PngOutput output;
    PngRefusal refusal = PNG_OK;
    if (!decodeWhole(decoder, target, output, scratch, refusal)) {
        std::free(decoder.data);
        decoder.data = nullptr;
        refusal = pngAllocateOutput(output, decoder, target);
        if (!refusal) refusal = decodeStreaming(decoder, output, scratch);
    }
    std::free(scratch);
    if (refusal) {
        std::free(output.block);
        return refusal;
    }
    block = output.block;
    return PNG_OK;
}

}  // namespace kst
