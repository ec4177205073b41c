#include "kst/png/inflate.h"

#include <cstring>

namespace kst {

namespace {

// Deflate cannot expand one input byte into more than 1032 output bytes (a 258-byte match in
// two bits), so an image expecting more than that can only fail: it is refused before any
// buffer is allocated, which keeps a tiny file from reserving gigabytes.
constexpr uint64_t DEFLATE_MAX_RATIO = 1032;

// Points the stream at the next non-empty IDAT chunk; non-zero when there is none.
int32_t feedNextChunk(PngInflater& inflater, const PngDecoder& decoder) {
    while ((inflater.nextChunk = pngFindChunk(decoder, "IDAT", inflater.nextChunk)) >= 0) {
        const PngChunk& chunk = decoder.chunks[inflater.nextChunk++];
        if (chunk.length == 0) continue;
        inflater.stream.next_in = const_cast<Bytef*>(chunk.data);
        inflater.stream.avail_in = chunk.length;
        return 0;
    }
    return 1;
}

// The next `count` bytes of the image data that zlib does not see (header and check value).
PngRefusal takeBytes(PngInflater& inflater, const PngDecoder& decoder, uint8_t* bytes, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (inflater.stream.avail_in == 0 && feedNextChunk(inflater, decoder)) return PNG_REFUSED_ZLIB_CUT_SHORT;
        bytes[i] = *inflater.stream.next_in++;
        --inflater.stream.avail_in;
    }
    return PNG_OK;
}

// As zlib's inflate judges a header: method 8, a window of at most 32 KB, the check bits, and
// no preset dictionary (which uncompress cannot supply).
bool validHeader(const uint8_t header[2]) {
    const bool deflate = (header[0] & 0x0F) == 8 && (header[0] >> 4) <= 7;
    const bool checked = ((header[0] << 8) | header[1]) % 31 == 0;
    const bool dictionary = (header[1] & 0x20) != 0;
    return deflate && checked && !dictionary;
}

// Inflates until `size` bytes are out or the deflate data end; refuses on any zlib error or
// when the IDAT data run out first.
PngRefusal inflateUpTo(PngInflater& inflater, const PngDecoder& decoder, uint8_t* out, uint32_t size) {
    inflater.stream.next_out = out;
    inflater.stream.avail_out = size;
    while (inflater.stream.avail_out > 0 && !inflater.ended) {
        if (inflater.stream.avail_in == 0 && feedNextChunk(inflater, decoder)) return PNG_REFUSED_ZLIB_CUT_SHORT;
        const int result = inflate(&inflater.stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            inflater.ended = -1;
        } else if (result != Z_OK) {
            return result == Z_MEM_ERROR ? PNG_REFUSED_OUT_OF_MEMORY : PNG_REFUSED_DEFLATE_DATA;
        }
    }
    inflater.check = pngAdler32(inflater.check, out, size - inflater.stream.avail_out);
    return PNG_OK;
}

}  // namespace

PngRefusal pngGatherImageData(PngDecoder& decoder) {
    uint64_t total = 0;
    for (int32_t i = pngFindChunk(decoder, "IDAT", 0); i >= 0; i = pngFindChunk(decoder, "IDAT", i + 1)) {
        total += decoder.chunks[i].length;
    }
    if (total == 0) return PNG_REFUSED_NO_IMAGE_DATA;
    if (pngExpectedDataSize(decoder) > total * DEFLATE_MAX_RATIO) return PNG_REFUSED_DEFLATE_RATIO;
    decoder.compressedSize = static_cast<uint32_t>(total);  // the chunks lie inside the input: fits in 32 bits
    return PNG_OK;
}

PngInflater::~PngInflater() {
    if (started) inflateEnd(&stream);
}

PngRefusal pngInflateBegin(PngInflater& inflater, const PngDecoder& decoder) {
    std::memset(&inflater.stream, 0, sizeof inflater.stream);
    uint8_t header[2];
    if (PngRefusal refusal = takeBytes(inflater, decoder, header, 2)) return refusal;
    if (!validHeader(header)) return PNG_REFUSED_ZLIB_HEADER;
    // Raw deflate with zlib's largest window; the header and check value are handled here. With
    // these fixed arguments only a failed allocation can make it fail.
    if (inflateInit2(&inflater.stream, -15) != Z_OK) return PNG_REFUSED_OUT_OF_MEMORY;
    inflater.started = -1;
    return PNG_OK;
}

PngRefusal pngInflate(PngInflater& inflater, const PngDecoder& decoder, uint8_t* out, uint32_t size) {
    if (PngRefusal refusal = inflateUpTo(inflater, decoder, out, size)) return refusal;
    return inflater.stream.avail_out == 0 ? PNG_OK : PNG_REFUSED_DATA_SHORT;
}

PngRefusal pngInflateFinish(PngInflater& inflater, const PngDecoder& decoder) {
    uint8_t extra;
    if (PngRefusal refusal = inflateUpTo(inflater, decoder, &extra, 1)) return refusal;
    if (!inflater.ended || inflater.stream.avail_out != 1) return PNG_REFUSED_DATA_LONG;
    uint8_t stored[4];
    if (PngRefusal refusal = takeBytes(inflater, decoder, stored, 4)) return refusal;
    return pngReadBigEndian32(stored) == inflater.check ? PNG_OK : PNG_REFUSED_ZLIB_CHECK;
}

}  // namespace kst
