#pragma once
// The PNG decoder's records and steps, shared by its source files and its tests.
// A PngDecoder lives for one pngLoadMemory call: it borrows the input, owns its chunk list
// and the image data, and is released by pngDestroy (its destructor), success or not.
// Steps report success as PNG_OK (0) and failure as the reason they refused the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace kst {

// Why a decode was refused: one value per check, so a test can tell which check refused a file.
enum PngRefusal : int32_t {
    PNG_OK = 0,
    PNG_REFUSED_NO_DATA,
    PNG_REFUSED_TOO_SHORT,
    PNG_REFUSED_TOO_LONG,
    PNG_REFUSED_UNREADABLE_FILE,
    PNG_REFUSED_SIGNATURE,
    PNG_REFUSED_CHUNK_HEADER_CUT_SHORT,
    PNG_REFUSED_CHUNK_DATA_CUT_SHORT,
    PNG_REFUSED_CHUNK_CRC,
    PNG_REFUSED_TOO_FEW_CHUNKS,
    PNG_REFUSED_IEND_NOT_LAST,
    PNG_REFUSED_IHDR_NOT_FIRST,
    PNG_REFUSED_IHDR_LENGTH,
    PNG_REFUSED_IHDR_SIDE,
    PNG_REFUSED_IHDR_COLOR_TYPE,
    PNG_REFUSED_IHDR_BIT_DEPTH,
    PNG_REFUSED_IHDR_COMPRESSION,
    PNG_REFUSED_IHDR_FILTER_METHOD,
    PNG_REFUSED_IHDR_INTERLACE,
    PNG_REFUSED_SIDE_LIMIT,
    PNG_REFUSED_OUTPUT_LIMIT,
    PNG_REFUSED_DATA_LIMIT,
    PNG_REFUSED_NO_IMAGE_DATA,
    PNG_REFUSED_DEFLATE_RATIO,
    PNG_REFUSED_NO_PALETTE,
    PNG_REFUSED_PALETTE_LENGTH,
    PNG_REFUSED_TRANSPARENCY_LENGTH,
    PNG_REFUSED_TRANSPARENCY_WITH_ALPHA,
    PNG_REFUSED_ZLIB_HEADER,
    PNG_REFUSED_DEFLATE_DATA,
    PNG_REFUSED_ZLIB_CUT_SHORT,
    PNG_REFUSED_DATA_SHORT,
    PNG_REFUSED_DATA_LONG,
    PNG_REFUSED_ZLIB_CHECK,
    PNG_REFUSED_NOT_PARSED,
    PNG_REFUSED_FILTER_TYPE,
    PNG_REFUSED_TARGET,
    PNG_REFUSED_OUT_OF_MEMORY,
    PNG_REFUSAL_COUNT,  // not a reason: the number of values above
};

// A short English phrase for each refusal; "" for PNG_OK.
const char* pngRefusalText(PngRefusal refusal);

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
PngRefusal pngParse(PngDecoder& decoder);
PngRefusal pngReadChunks(PngDecoder& decoder);
PngRefusal pngReadChunk(PngDecoder& decoder, PngChunk& chunk);
PngRefusal pngReadHeader(PngDecoder& decoder);
PngRefusal pngValidateHeader(const PngDecoder& decoder);
PngRefusal pngGatherImageData(PngDecoder& decoder);
int32_t pngBytesPerPixel(const PngDecoder& decoder);
PngRefusal pngReadPalette(PngDecoder& decoder);
PngRefusal pngReadTransparency(PngDecoder& decoder);
int32_t pngFindChunk(const PngDecoder& decoder, const char* type, int32_t fromIndex);

// Image geometry. A pass's row count is 0 when the image has no pixel in it.
int32_t pngPassCount(const PngDecoder& decoder);
const PngPass& pngPassAt(const PngDecoder& decoder, int32_t pass);
uint32_t pngPassColumns(const PngDecoder& decoder, const PngPass& pass);
uint32_t pngPassRows(const PngDecoder& decoder, const PngPass& pass);
uint64_t pngRowBytes(const PngDecoder& decoder, const PngPass& pass);  // filter byte included
uint64_t pngExpectedDataSize(const PngDecoder& decoder);

// Decoding: the image data are inflated a block of rows at a time (inflate.h) and each row
// is unfiltered and converted while it is still in the cache. pngDecodePixels refuses a decoder
// that is not parsed; it sets `block` to the output block, or leaves it null and gives the reason.
// pngUnfilterRow restores one scanline in place (filter byte excluded); `previous` is the same
// pass's row above, or null for the pass's first row; non-zero for an unknown filter type.
PngRefusal pngDecodePixels(PngDecoder& decoder, int32_t target, void*& block);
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
// The Paeth predictor: of left, up and upper-left the one nearest left + up - upper-left,
// ties to left, then up. Both choices are computed and one is selected, without a branch: the
// winner follows the picture's content, which a branch predictor cannot guess.
inline uint8_t pngPaethPredictor(int32_t left, int32_t up, int32_t upperLeft) {
    const int32_t distanceLeft = std::abs(up - upperLeft);
    const int32_t distanceUp = std::abs(left - upperLeft);
    const int32_t distanceUpperLeft = std::abs(left + up - 2 * upperLeft);
    const int32_t upOrUpperLeft = distanceUp <= distanceUpperLeft ? up : upperLeft;
    return static_cast<uint8_t>(distanceLeft <= distanceUp && distanceLeft <= distanceUpperLeft ? left : upOrUpperLeft);
}
// Paeth on one whole pixel of a row, by the byte rule; inline, for the vector forms call it
// for each pixel of their ramps. The first pixel has no left or upper-left: Paeth predicts up.
inline void pngPaethPixel(uint8_t* row, const uint8_t* above, uint32_t pixel, uint32_t bytesPerPixel) {
    uint8_t* at = row + size_t{pixel} * bytesPerPixel;
    const uint8_t* up = above + size_t{pixel} * bytesPerPixel;
    if (pixel == 0) {
        for (uint32_t b = 0; b < bytesPerPixel; ++b) at[b] = static_cast<uint8_t>(at[b] + up[b]);
        return;
    }
    const uint8_t* left = at - bytesPerPixel;
    const uint8_t* upperLeft = up - bytesPerPixel;
    for (uint32_t b = 0; b < bytesPerPixel; ++b) {
        at[b] = static_cast<uint8_t>(at[b] + pngPaethPredictor(left[b], up[b], upperLeft[b]));
    }
}
void pngDestroy(PngDecoder& decoder);

}  // namespace kst
