#pragma once
// The PNG decoder's records and steps, shared by its source files and its tests.
// A PngDecoder lives for one pngLoadMemory call: it borrows the input, owns its chunk list
// and the image data, and is released by pngDestroy (its destructor), success or not.
// Steps report success as 0 and failure as non-zero.

#include <cstddef>
#include <cstdint>

namespace kst {

struct PngChunk {
    uint32_t length = 0;
    uint8_t type[4] = {};
    const uint8_t* data = nullptr;  // into the caller's input; chunk data are never copied
    uint32_t crc = 0;
};

struct PngDecoder {
    int32_t width = 0;
    int32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colorType = 0;
    uint8_t compressionMethod = 0;
    uint8_t filterMethod = 0;
    uint8_t interlaceMethod = 0;
    uint8_t palette[256][3] = {};
    int32_t paletteCount = 0;
    uint32_t compressedSize = 0;  // the IDAT chunks' lengths added up
    uint8_t* data = nullptr;      // a window of inflated scanlines, unfiltered in place when decoding
    uint32_t dataSize = 0;
    int32_t hasTransparency = 0;
    uint8_t paletteAlpha[256] = {};
    uint16_t grayKey = 0;
    uint16_t redKey = 0;
    uint16_t greenKey = 0;
    uint16_t blueKey = 0;
    const uint8_t* input = nullptr;
    uint32_t inputLength = 0;
    uint32_t position = 0;
    int32_t bytesPerPixel = 0;
    PngChunk* chunks = nullptr;
    int32_t chunkCount = 0;
    int32_t chunkCapacity = 0;
    int32_t parsed = 0;

    PngDecoder() = default;
    ~PngDecoder();
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;
};

// One Adam7 pass; a non-interlaced image is a single pass {0, 1, 0, 1}.
struct PngPass {
    int32_t startColumn;
    int32_t columnStep;
    int32_t startRow;
    int32_t rowStep;
};
inline constexpr PngPass PNG_ADAM7_PASSES[7] = {
    {0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4}, {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2},
};
inline constexpr PngPass PNG_WHOLE_IMAGE_PASS = {0, 1, 0, 1};

inline uint32_t pngReadBigEndian32(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}
inline uint16_t pngReadBigEndian16(const uint8_t* bytes) { return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]); }

// Parsing, in calling order.
int32_t pngParse(PngDecoder& decoder);
int32_t pngReadChunks(PngDecoder& decoder);
int32_t pngReadChunk(PngDecoder& decoder, PngChunk& chunk);
int32_t pngReadHeader(PngDecoder& decoder);
int32_t pngValidateHeader(const PngDecoder& decoder);
int32_t pngGatherImageData(PngDecoder& decoder);
int32_t pngBytesPerPixel(const PngDecoder& decoder);
int32_t pngReadPalette(PngDecoder& decoder);
int32_t pngReadTransparency(PngDecoder& decoder);
int32_t pngFindChunk(const PngDecoder& decoder, const char* type, int32_t fromIndex);

// Image geometry. A pass's row count is 0 when the image has no pixel in it.
int32_t pngPassCount(const PngDecoder& decoder);
const PngPass& pngPassAt(const PngDecoder& decoder, int32_t pass);
uint32_t pngPassColumns(const PngDecoder& decoder, const PngPass& pass);
uint32_t pngPassRows(const PngDecoder& decoder, const PngPass& pass);
uint64_t pngRowBytes(const PngDecoder& decoder, const PngPass& pass);  // filter byte included
uint64_t pngExpectedDataSize(const PngDecoder& decoder);

// Decoding: the image data are inflated a block of rows at a time (png_inflate.h) and each row
// is unfiltered and converted while it is still in the cache. pngUnfilterRow restores one scanline in place (filter byte excluded); `previous`
// is the same pass's row above, or null for the pass's first row.
void* pngDecodePixels(PngDecoder& decoder, int32_t target);
int32_t pngUnfilterRow(uint8_t* row, const uint8_t* previous, uint32_t length, int32_t bytesPerPixel,
                       uint8_t filterType);
// Undoes Paeth on PNG_PAETH_ROWS rows at once, each `stride` bytes after the one before (the row
// above the first at first - stride, and a readable byte after each row). False, with nothing
// changed, when the rows are not of 3- or 4-byte pixels or are too short to gain from it.
// pngUnfilterPaethRows takes the fastest build this run may use, and is false on the plain path
// (the caller then goes row by row); each build is also callable alone, where cpuHas allows it.
inline constexpr uint32_t PNG_PAETH_ROWS = 16;
bool pngUnfilterPaethRows(uint8_t* first, uint32_t stride, uint32_t length, int32_t bytesPerPixel);
bool pngUnfilterPaethRowsSse2(uint8_t* first, uint32_t stride, uint32_t length, int32_t bytesPerPixel);
bool pngUnfilterPaethRowsAvx2(uint8_t* first, uint32_t stride, uint32_t length, int32_t bytesPerPixel);
// Paeth on one whole pixel of a row, by the byte rule.
void pngPaethPixel(uint8_t* row, const uint8_t* above, uint32_t pixel, uint32_t bytesPerPixel);
void pngDestroy(PngDecoder& decoder);

}  // namespace kst
