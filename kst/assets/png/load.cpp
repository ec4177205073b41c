/*
 * Turns a PNG in memory or in a file into one decoded block, or null on failure. The file route
 * reads all the bytes, then takes the memory route.
 */
#include <cstdlib>

#include "kst/assets/png/png.h"
#include "kst/assets/png/decoder.h"
#include "platform/common/read_whole_file.h"

namespace kst {

namespace {

// Signature, IHDR, one IDAT of at least a byte and IEND cannot take fewer bytes.
constexpr size_t PNG_SMALLEST_FILE = 49;

}  // namespace

PngDecoder::~PngDecoder() { pngDestroy(*this); }

void pngDestroy(PngDecoder& decoder) {
    std::free(decoder.chunks);
    // The pointers are cleared because pngLoadMemory calls this and the destructor then calls it
    // again; the second free gets null.
    decoder.chunks = nullptr;
    decoder.chunkCount = 0;
    decoder.chunkCapacity = 0;
    std::free(decoder.data);
    decoder.data = nullptr;
    decoder.dataSize = 0;
}

void* pngLoadMemory(const void* data, size_t length, int32_t target) {
    if (!data || length < PNG_SMALLEST_FILE || length > UINT32_MAX) return nullptr;
    PngDecoder decoder;
    decoder.input = static_cast<const uint8_t*>(data);
    decoder.inputLength = static_cast<uint32_t>(length);
    // The result can be dropped: pngDecodePixels returns null while parsed is 0.
    pngParse(decoder);
    void* block = pngDecodePixels(decoder, target);
    pngDestroy(decoder);
    return block;
}

void* pngLoadFile(const char* path, int32_t target) {
    int64_t size = 0;
    uint8_t* bytes = readWholeFile(path, size);
    void* block = bytes ? pngLoadMemory(bytes, static_cast<size_t>(size), target) : nullptr;
    // Freed only after decoding, since the chunks point into these bytes.
    std::free(bytes);
    return block;
}

}  // namespace kst
