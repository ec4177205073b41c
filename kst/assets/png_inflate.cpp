#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "kst/assets/png_decoder.h"

namespace kst {

namespace {

// Deflate cannot expand one input byte into more than 1032 output bytes (a 258-byte match in
// two bits), so an image expecting more than that can only fail: it is refused before its
// buffer is allocated, which keeps a tiny file from reserving gigabytes.
constexpr uint64_t DEFLATE_MAX_RATIO = 1032;
constexpr uint64_t ZLIB_FRAMING_BYTES = 6;

}  // namespace

int32_t pngGatherImageData(PngDecoder& decoder) {
    uint64_t total = 0;
    for (int32_t i = pngFindChunk(decoder, "IDAT", 0); i >= 0; i = pngFindChunk(decoder, "IDAT", i + 1)) {
        total += decoder.chunks[i].length;
    }
    if (total == 0) return 1;
    // The IDAT lengths lie inside the input, so their sum fits in 32 bits.
    decoder.data = static_cast<uint8_t*>(std::malloc(total));
    if (!decoder.data) return 1;
    decoder.dataSize = static_cast<uint32_t>(total);
    uint8_t* cursor = decoder.data;
    for (int32_t i = pngFindChunk(decoder, "IDAT", 0); i >= 0; i = pngFindChunk(decoder, "IDAT", i + 1)) {
        std::memcpy(cursor, decoder.chunks[i].data, decoder.chunks[i].length);
        cursor += decoder.chunks[i].length;
    }
    return 0;
}

// The output buffer holds exactly the expected size: a stream that would produce more stops
// with Z_BUF_ERROR, one that produces less ends short, so both fail as the exact-size rule asks.
int32_t pngInflate(PngDecoder& decoder) {
    const uint64_t expected = pngExpectedDataSize(decoder);
    uint8_t* inflated = nullptr;
    uLongf produced = 0;
    int result = Z_MEM_ERROR;
    if (expected <= (decoder.dataSize + ZLIB_FRAMING_BYTES) * DEFLATE_MAX_RATIO) {
        inflated = static_cast<uint8_t*>(std::malloc(expected));
        produced = static_cast<uLongf>(expected);
        if (inflated) result = uncompress(inflated, &produced, decoder.data, decoder.dataSize);
    }
    std::free(decoder.data);
    decoder.data = inflated;
    decoder.dataSize = inflated ? static_cast<uint32_t>(produced) : 0;
    return result == Z_OK && produced == expected ? 0 : 1;
}

}  // namespace kst
