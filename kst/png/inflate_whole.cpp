#include <libdeflate.h>

#include <cstdlib>
#include <cstring>

#include "kst/png/inflate.h"

// The fast path: libdeflate inflates the whole zlib stream in one call. It is trusted only
// with what it accepts: a stream it refuses (or one it cannot be given for want of memory)
// goes to the streaming inflater, which judges it as zlib does and names the reason.

namespace kst {

namespace {

// The image data as one block: the only non-empty IDAT chunk where the file does not split
// them, else a copy of them all back to back (`owned`, for the caller to free).
const uint8_t* joinImageData(const PngDecoder& decoder, uint8_t*& owned) {
    owned = nullptr;
    int32_t only = -1;
    for (int32_t i = pngFindChunk(decoder, "IDAT", 0); i >= 0; i = pngFindChunk(decoder, "IDAT", i + 1)) {
        if (decoder.chunks[i].length == 0) continue;
        if (only >= 0) only = -2;
        if (only == -1) only = i;
    }
    if (only >= 0) return decoder.chunks[only].data;
    owned = static_cast<uint8_t*>(std::malloc(decoder.compressedSize));
    if (!owned) return nullptr;
    uint8_t* next = owned;
    for (int32_t i = pngFindChunk(decoder, "IDAT", 0); i >= 0; i = pngFindChunk(decoder, "IDAT", i + 1)) {
        if (decoder.chunks[i].length == 0) continue;
        std::memcpy(next, decoder.chunks[i].data, decoder.chunks[i].length);
        next += decoder.chunks[i].length;
    }
    return owned;
}

}  // namespace

bool pngInflateWhole(const PngDecoder& decoder, uint8_t* out, uint32_t size) {
    uint8_t* owned = nullptr;
    const uint8_t* stream = joinImageData(decoder, owned);
    libdeflate_decompressor* decompressor = stream ? libdeflate_alloc_decompressor() : nullptr;
    // Without a place for the produced length, libdeflate succeeds only when the stream fills
    // `out` exactly; it checks the header (method, window, check bits, no preset dictionary)
    // and the Adler-32 after the deflate data, and ignores any bytes after that.
    const bool inflated = decompressor && libdeflate_zlib_decompress(decompressor, stream, decoder.compressedSize,
                                                                     out, size, nullptr) == LIBDEFLATE_SUCCESS;
    libdeflate_free_decompressor(decompressor);
    std::free(owned);
    return inflated;
}

}  // namespace kst
