#include "kst/assets/png/inflate.h"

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
int32_t takeBytes(PngInflater& inflater, const PngDecoder& decoder, uint8_t* bytes, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (inflater.stream.avail_in == 0 && feedNextChunk(inflater, decoder)) return 1;
        bytes[i] = *inflater.stream.next_in++;
        --inflater.stream.avail_in;
    }
    return 0;
}

// As zlib's inflate judges a header: method 8, a window of at most 32 KB, the check bits, and
// no preset dictionary (which uncompress cannot supply).
bool validHeader(const uint8_t header[2]) {
    const bool deflate = (header[0] & 0x0F) == 8 && (header[0] >> 4) <= 7;
    const bool checked = ((header[0] << 8) | header[1]) % 31 == 0;
    const bool dictionary = (header[1] & 0x20) != 0;
    return deflate && checked && !dictionary;
}

// Inflates until `size` bytes are out or the deflate data end; non-zero on any zlib error or
// when the IDAT data run out first.
int32_t inflateUpTo(PngInflater& inflater, const PngDecoder& decoder, uint8_t* out, uint32_t size) {
    inflater.stream.next_out = out;
    inflater.stream.avail_out = size;
    while (inflater.stream.avail_out > 0 && !inflater.ended) {
        if (inflater.stream.avail_in == 0 && feedNextChunk(inflater, decoder)) return 1;
        const int result = inflate(&inflater.stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            inflater.ended = -1;
        } else if (result != Z_OK) {
            return 1;
        }
    }
    inflater.check = pngAdler32(inflater.check, out, size - inflater.stream.avail_out);
    return 0;
}

}  // namespace

int32_t pngGatherImageData(PngDecoder& decoder) {
    uint64_t total = 0;
    for (int32_t i = pngFindChunk(decoder, "IDAT", 0); i >= 0; i = pngFindChunk(decoder, "IDAT", i + 1)) {
        total += decoder.chunks[i].length;
    }
    if (total == 0 || pngExpectedDataSize(decoder) > total * DEFLATE_MAX_RATIO) return 1;
    decoder.compressedSize = static_cast<uint32_t>(total);  // the chunks lie inside the input: fits in 32 bits
    return 0;
}

PngInflater::~PngInflater() {
    if (started) inflateEnd(&stream);
}

int32_t pngInflateBegin(PngInflater& inflater, const PngDecoder& decoder) {
    std::memset(&inflater.stream, 0, sizeof inflater.stream);
    uint8_t header[2];
    if (takeBytes(inflater, decoder, header, 2) || !validHeader(header)) return 1;
    // Raw deflate with zlib's largest window; the header and check value are handled here.
    if (inflateInit2(&inflater.stream, -15) != Z_OK) return 1;
    inflater.started = -1;
    return 0;
}

int32_t pngInflate(PngInflater& inflater, const PngDecoder& decoder, uint8_t* out, uint32_t size) {
    if (inflateUpTo(inflater, decoder, out, size)) return 1;
    return inflater.stream.avail_out == 0 ? 0 : 1;
}

int32_t pngInflateFinish(PngInflater& inflater, const PngDecoder& decoder) {
    uint8_t extra;
    if (inflateUpTo(inflater, decoder, &extra, 1) || !inflater.ended || inflater.stream.avail_out != 1) return 1;
    uint8_t stored[4];
    if (takeBytes(inflater, decoder, stored, 4)) return 1;
    return pngReadBigEndian32(stored) == inflater.check ? 0 : 1;
}

}  // namespace kst
