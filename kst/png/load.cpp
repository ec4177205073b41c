/*
 * Loads a PNG from memory or from a file into a newly allocated pixel block, and keeps the reason
 * when it cannot. A file is read whole and then takes the memory path: size checks, parsing, pixel
 * decoding, release of the decoder. Every load ends in finish, which records the outcome for
 * pngFailureReason, so the reason must be asked for on the same thread and before its next load.
 */
#include <cstdlib>

#include "kst/png/png.h"
#include "kst/png/decoder.h"
#include "platform/common/read_whole_file.h"

namespace kst {

namespace {

// Signature, IHDR, one IDAT of at least a byte and IEND cannot take fewer bytes.
constexpr size_t PNG_SMALLEST_FILE = 49;

// One per thread, so loads running in parallel do not overwrite each other's reason. A successful
// load resets it to PNG_OK, which reads back as an empty phrase.
thread_local PngRefusal lastRefusal = PNG_OK;

// Notes why this decode failed (or that it did not) and hands its block on.
void* finish(PngRefusal refusal, void* block) {
    lastRefusal = refusal;
    return block;
}

}  // namespace

const char* pngRefusalText(PngRefusal refusal) {
    // There is no default label, so a compiler that checks enum switches can point out a refusal
    // added without a phrase. PNG_REFUSAL_COUNT and values outside the enum reach the return below
    // the switch.
    switch (refusal) {
        case PNG_OK: return "";
        case PNG_REFUSED_NO_DATA: return "no data";
        case PNG_REFUSED_TOO_SHORT: return "input shorter than the smallest PNG";
        case PNG_REFUSED_TOO_LONG: return "input of 4 GB or more";
        case PNG_REFUSED_UNREADABLE_FILE: return "file cannot be read";
        case PNG_REFUSED_SIGNATURE: return "bad signature";
        case PNG_REFUSED_CHUNK_HEADER_CUT_SHORT: return "chunk header cut short";
        case PNG_REFUSED_CHUNK_DATA_CUT_SHORT: return "chunk data cut short";
        case PNG_REFUSED_CHUNK_CRC: return "chunk CRC mismatch";
        case PNG_REFUSED_TOO_FEW_CHUNKS: return "fewer than 3 chunks";
        case PNG_REFUSED_IEND_NOT_LAST: return "last chunk is not IEND";
        case PNG_REFUSED_IHDR_NOT_FIRST: return "IHDR is not the first chunk";
        case PNG_REFUSED_IHDR_LENGTH: return "IHDR: length is not 13";
        case PNG_REFUSED_IHDR_SIDE: return "IHDR: width or height is 0 or above 2^31 - 1";
        case PNG_REFUSED_IHDR_COLOR_TYPE: return "IHDR: unknown colour type";
        case PNG_REFUSED_IHDR_BIT_DEPTH: return "IHDR: bit depth not allowed for colour type";
        case PNG_REFUSED_IHDR_COMPRESSION: return "IHDR: unknown compression method";
        case PNG_REFUSED_IHDR_FILTER_METHOD: return "IHDR: unknown filter method";
        case PNG_REFUSED_IHDR_INTERLACE: return "IHDR: unknown interlace method";
        case PNG_REFUSED_SIDE_LIMIT: return "width or height over the limit";
        case PNG_REFUSED_OUTPUT_LIMIT: return "output size over the limit";
        case PNG_REFUSED_DATA_LIMIT: return "image data size over the limit";
        case PNG_REFUSED_NO_IMAGE_DATA: return "no image data";
        case PNG_REFUSED_DEFLATE_RATIO: return "image larger than its data can inflate to";
        case PNG_REFUSED_NO_PALETTE: return "indexed image without PLTE";
        case PNG_REFUSED_PALETTE_LENGTH: return "PLTE of more than 256 entries";
        case PNG_REFUSED_TRANSPARENCY_LENGTH: return "tRNS length wrong for colour type";
        case PNG_REFUSED_TRANSPARENCY_WITH_ALPHA: return "tRNS in an image with alpha";
        case PNG_REFUSED_ZLIB_HEADER: return "bad zlib header";
        case PNG_REFUSED_DEFLATE_DATA: return "invalid deflate data";
        case PNG_REFUSED_ZLIB_CUT_SHORT: return "zlib stream cut short";
        case PNG_REFUSED_DATA_SHORT: return "image data shorter than the image";
        case PNG_REFUSED_DATA_LONG: return "image data longer than the image";
        case PNG_REFUSED_ZLIB_CHECK: return "zlib check value mismatch";
        case PNG_REFUSED_NOT_PARSED: return "decoder not parsed";
        case PNG_REFUSED_FILTER_TYPE: return "unknown filter type";
        case PNG_REFUSED_TARGET: return "unknown target";
        case PNG_REFUSED_OUT_OF_MEMORY: return "out of memory";
        case PNG_REFUSAL_COUNT: break;
    }
    return "unknown refusal";
}

// For an unreadable file the reader's own reason is more exact than the fixed phrase, so that one
// is passed on.
const char* pngFailureReason() {
    return lastRefusal == PNG_REFUSED_UNREADABLE_FILE ? readWholeFileFailure() : pngRefusalText(lastRefusal);
}

PngDecoder::~PngDecoder() { pngDestroy(*this); }

// Pointers are nulled after freeing because this runs twice in a load: once by explicit call,
// again from the destructor. The input is borrowed and stays untouched.
void pngDestroy(PngDecoder& decoder) {
    std::free(decoder.chunks);
    decoder.chunks = nullptr;
    decoder.chunkCount = 0;
    decoder.chunkCapacity = 0;
    std::free(decoder.data);
    decoder.data = nullptr;
    decoder.dataSize = 0;
}

void* pngLoadMemory(const void* data, size_t length, int32_t target) {
    if (!data) return finish(PNG_REFUSED_NO_DATA, nullptr);
    if (length < PNG_SMALLEST_FILE) return finish(PNG_REFUSED_TOO_SHORT, nullptr);
    // Lengths and positions in the decoder are 32 bits wide: 4294967295 bytes still pass, one more
    // is refused.
    if (length > UINT32_MAX) return finish(PNG_REFUSED_TOO_LONG, nullptr);
    PngDecoder decoder;
    decoder.input = static_cast<const uint8_t*>(data);
    decoder.inputLength = static_cast<uint32_t>(length);
    void* block = nullptr;
    PngRefusal refusal = pngParse(decoder);
    if (!refusal) refusal = pngDecodePixels(decoder, target, block);
    // The output block survives this: when the inflated data lay inside it, pngDecodePixels left
    // decoder.data null, so nothing here points into it.
    pngDestroy(decoder);
    return finish(refusal, block);
}

void* pngLoadFile(const char* path, int32_t target) {
    int64_t size = 0;
    uint8_t* bytes = readWholeFile(path, size);
    void* block = bytes ? pngLoadMemory(bytes, static_cast<size_t>(size), target)
                        : finish(PNG_REFUSED_UNREADABLE_FILE, nullptr);
    // The chunks point into these bytes, so they must outlive the decoder, which is gone once
    // pngLoadMemory returns. After a failed read this frees null, which does nothing.
    std::free(bytes);
    return block;
}

}  // namespace kst
