// libFuzzer target: the PNG decoder's inflate against zlib's uncompress. Each input is a zlib
// stream; a PNG file (seeds from the PNG corpus are) gives its IDAT data, concatenated, with
// its chunk CRCs not looked at. The stream is judged by both at the size it inflates to and
// one byte either side, as it stands and with its check value set right for what libdeflate
// inflates from it (so that changes to the deflate data are not simply stopped by a wrong
// Adler-32). It is fed to the decoder in one IDAT chunk and split over three with an empty one
// among them. Two judgements are compared:
// - the inflate alone: libdeflate's whole-stream inflate, then, where it refuses, zlib's
//   streaming inflate, exactly as the decoder chains them, against uncompress with the
//   decoder's old capacity (expected × 1.2 + 12) and the produced length checked;
// - the whole decoder on a one-row 8-bit grey image of that size, against uncompress and
//   the filter byte, with the pixels compared against the same image compressed by zlib.
// Any difference in verdict or bytes aborts, except where libdeflate is known to be laxer
// than zlib (see knownLaxity), which is counted and printed at exit.

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kst/png/decoder.h"
#include "kst/png/inflate.h"
#include "kst/png/png.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t MAX_SIZE = 1 << 20;  // larger outputs are not judged: they only slow the run

uint32_t readBigEndian(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

void appendBigEndian(Bytes& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

Bytes streamOf(const uint8_t* data, size_t size) {
    static const uint8_t signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < 8 || std::memcmp(data, signature, 8) != 0) return Bytes(data, data + size);
    Bytes stream;
    for (size_t position = 8; position + 8 <= size;) {
        // A chunk cut short (as the run's length limit cuts large seeds) gives what it holds.
        const size_t length = std::min<size_t>(readBigEndian(data + position), size - position - 8);
        if (std::memcmp(data + position + 4, "IDAT", 4) == 0) {
            stream.insert(stream.end(), data + position + 8, data + position + 8 + length);
        }
        position += 12 + length;
    }
    return stream;
}

// zlib's verdict as the decoder's old inflate step took it, with the bytes and zlib's message.
struct ZlibVerdict {
    bool accepted = false;
    Bytes bytes;
    std::string message;
};

ZlibVerdict judgeWithZlib(const Bytes& stream, size_t expected) {
    ZlibVerdict verdict;
    uLongf length = static_cast<uLongf>(static_cast<double>(expected) * 1.2 + 12.0 + 0.5);
    verdict.bytes.resize(length);
    const int result = uncompress(verdict.bytes.data(), &length, stream.data(), stream.size());
    verdict.accepted = result == Z_OK && length == expected;
    verdict.bytes.resize(verdict.accepted ? expected : 0);
    if (result == Z_DATA_ERROR) {  // the same inflate once more, for zlib's reason
        z_stream z{};
        Bytes out(static_cast<size_t>(static_cast<double>(expected) * 1.2 + 12.0 + 0.5));
        inflateInit(&z);
        z.next_in = const_cast<Bytef*>(stream.data());
        z.avail_in = static_cast<uInt>(stream.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        while (inflate(&z, Z_NO_FLUSH) == Z_OK) {
        }
        verdict.message = z.msg ? z.msg : "";
        inflateEnd(&z);
    }
    return verdict;
}

// The streams that libdeflate 1.14 accepts and zlib refuses, by zlib's reason: more than 286
// literal/length or 30 distance codes declared; a code-length repeat that runs past the last
// length; and a Huffman symbol zlib holds invalid — literal/length 286 or 287 or distance 30 or
// 31 in a fixed-code block, the unused codeword of a one-codeword code, or any distance under
// an empty distance code — which libdeflate decodes as a valid symbol. Each needs deflate data
// no encoder writes and, to pass, a check value made for what libdeflate inflates from them.
bool knownLaxity(const std::string& zlibMessage) {
    return zlibMessage == "too many length or distance symbols" || zlibMessage == "invalid bit length repeat" ||
           zlibMessage == "invalid literal/length code" || zlibMessage == "invalid distance code";
}

std::map<std::string, size_t> knownLaxities;  // by zlib's reason

void printLaxities() {
    for (const auto& [message, count] : knownLaxities) {
        std::fprintf(stderr, "inflate differential: libdeflate accepted %zu streams zlib refuses (%s)\n", count,
                     message.c_str());
    }
}

// Compares the decoder's verdict with zlib's; true when both accept.
bool sameVerdict(bool ours, const ZlibVerdict& zlib) {
    if (ours == zlib.accepted) return ours;
    if (ours && knownLaxity(zlib.message)) {
        ++knownLaxities[zlib.message];
        return false;
    }
    std::fprintf(stderr, "verdicts differ: decoder %s, zlib %s (%s)\n", ours ? "accepts" : "refuses",
                 zlib.accepted ? "accepts" : "refuses", zlib.message.c_str());
    std::abort();
}

// The stream in IDAT chunk records, as the decoder holds them: whole, or cut in three with an
// empty chunk after the first piece.
void setChunks(kst::PngDecoder& decoder, const Bytes& stream, bool split) {
    const size_t cuts[] = {0, stream.size() / 3, stream.size() / 3, stream.size() * 2 / 3, stream.size()};
    const int32_t count = split ? 4 : 1;
    decoder.chunks = static_cast<kst::PngChunk*>(std::calloc(static_cast<size_t>(count), sizeof(kst::PngChunk)));
    decoder.chunkCount = count;
    decoder.chunkCapacity = count;
    for (int32_t i = 0; i < count; ++i) {
        const size_t start = split ? cuts[i] : 0;
        const size_t end = split ? cuts[i + 1] : stream.size();
        std::memcpy(decoder.chunks[i].type, "IDAT", 4);
        decoder.chunks[i].data = stream.data() + start;
        decoder.chunks[i].length = static_cast<uint32_t>(end - start);
    }
    decoder.compressedSize = static_cast<uint32_t>(stream.size());
}

// The decoder's inflate, alone: whole by libdeflate, else in pieces by zlib.
bool inflateAsDecoder(const Bytes& stream, bool split, Bytes& out) {
    kst::PngDecoder decoder;
    setChunks(decoder, stream, split);
    if (kst::pngInflateWhole(decoder, out.data(), static_cast<uint32_t>(out.size()))) return true;
    kst::PngInflater inflater;
    return kst::pngInflateBegin(inflater, decoder) == kst::PNG_OK &&
           kst::pngInflate(inflater, decoder, out.data(), static_cast<uint32_t>(out.size())) == kst::PNG_OK &&
           kst::pngInflateFinish(inflater, decoder) == kst::PNG_OK;
}

void appendChunk(Bytes& file, const char* type, const uint8_t* data, size_t length) {
    appendBigEndian(file, static_cast<uint32_t>(length));
    const size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    if (length) file.insert(file.end(), data, data + length);
    appendBigEndian(file, static_cast<uint32_t>(crc32(0, &file[start], static_cast<uInt>(4 + length))));
}

// A one-row 8-bit grey image whose scanline is `size` bytes, its image data `stream` (split
// over three IDAT chunks when asked).
Bytes greyRowImage(const Bytes& stream, size_t size, bool split) {
    Bytes file = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    appendBigEndian(header, static_cast<uint32_t>(size - 1));
    appendBigEndian(header, 1);
    header.insert(header.end(), {8, 0, 0, 0, 0});
    appendChunk(file, "IHDR", header.data(), header.size());
    if (split) {
        const size_t third = stream.size() / 3;
        appendChunk(file, "IDAT", stream.data(), third);
        appendChunk(file, "IDAT", nullptr, 0);
        appendChunk(file, "IDAT", stream.data() + third, third);
        appendChunk(file, "IDAT", stream.data() + 2 * third, stream.size() - 2 * third);
    } else {
        appendChunk(file, "IDAT", stream.data(), stream.size());
    }
    appendChunk(file, "IEND", nullptr, 0);
    return file;
}

Bytes decodePixels(const Bytes& file, size_t pixels) {
    void* block = kst::pngLoadMemory(file.data(), file.size(), kst::PNG_TARGET_SHORT_HEADER);
    if (!block) return {};
    Bytes bytes(static_cast<uint8_t*>(block) + 4, static_cast<uint8_t*>(block) + 4 + pixels * 4);
    std::free(block);
    return bytes;
}

// The pixels of the one-row image of zlib's bytes, compressed afresh by zlib.
Bytes referencePixels(const ZlibVerdict& zlib) {
    const size_t size = zlib.bytes.size();
    uLongf packedSize = compressBound(static_cast<uLong>(size));
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, zlib.bytes.data(), static_cast<uLong>(size), 1);
    packed.resize(packedSize);
    return decodePixels(greyRowImage(packed, size, false), size - 1);
}

void compareDecoder(const Bytes& stream, size_t size, bool split, const ZlibVerdict& zlib, Bytes& reference) {
    if (size < 2 || size - 1 > kst::PNG_MAX_DIMENSION) return;  // no such one-row image
    const Bytes pixels = decodePixels(greyRowImage(stream, size, split), size - 1);
    ZlibVerdict expected = zlib;
    expected.accepted = zlib.accepted && zlib.bytes[0] <= 4;  // a known filter type
    if (!sameVerdict(!pixels.empty(), expected)) return;
    if (reference.empty()) reference = referencePixels(zlib);
    if (pixels != reference) std::abort();
}

void compare(const Bytes& stream, size_t size) {
    if (size == 0 || size > MAX_SIZE) return;
    const ZlibVerdict zlib = judgeWithZlib(stream, size);
    Bytes reference;
    for (bool split : {false, true}) {
        Bytes out(size);
        if (sameVerdict(inflateAsDecoder(stream, split, out), zlib) && out != zlib.bytes) std::abort();
        compareDecoder(stream, size, split, zlib, reference);
    }
}

// What zlib inflates from the stream before it ends or fails, and how long that is.
size_t zlibLength(const Bytes& stream) {
    z_stream z{};
    Bytes out(1 << 16);
    inflateInit(&z);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    int result = Z_OK;
    while (result == Z_OK && z.total_out <= MAX_SIZE) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        result = inflate(&z, Z_NO_FLUSH);
    }
    const size_t length = z.total_out;
    inflateEnd(&z);
    return length;
}

// The stream with the 4 bytes after its deflate data set to the Adler-32 of what libdeflate
// inflates from them; empty when libdeflate cannot inflate them at all.
Bytes withCheckRepaired(const Bytes& stream, size_t& length) {
    if (stream.size() < 2) return {};
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    static Bytes out(MAX_SIZE);
    size_t in = 0;
    const libdeflate_result result = libdeflate_deflate_decompress_ex(decompressor, stream.data() + 2, stream.size() - 2,
                                                                      out.data(), out.size(), &in, &length);
    libdeflate_free_decompressor(decompressor);
    if (result != LIBDEFLATE_SUCCESS) return {};
    Bytes repaired(stream.begin(), stream.begin() + 2 + static_cast<ptrdiff_t>(in));
    appendBigEndian(repaired, libdeflate_adler32(1, out.data(), length));
    if (stream.size() > repaired.size()) {
        repaired.insert(repaired.end(), stream.begin() + static_cast<ptrdiff_t>(repaired.size()), stream.end());
    }
    return repaired;
}

void compareAround(const Bytes& stream, size_t length) {
    for (size_t size : {length - 1, length, length + 1}) compare(stream, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int registered = std::atexit(printLaxities);
    (void)registered;
    const Bytes stream = streamOf(data, size);
    compareAround(stream, zlibLength(stream));
    size_t length = 0;
    const Bytes repaired = withCheckRepaired(stream, length);
    if (!repaired.empty()) compareAround(repaired, length);
    return 0;
}
