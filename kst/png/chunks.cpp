/*
 * Splits PNG input into an array of chunk records, checking bounds and CRC as it goes. Reading
 * advances decoder.position chunk by chunk until the input ends, and searching then works on the
 * finished array. Each record's data points into the input rather than owning a copy, so the input
 * must outlive the records.
 */
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>

#include "kst/png/decoder.h"

namespace kst {

namespace {

// Room for one more chunk record; the array doubles so a file of many chunks stays linear.
int32_t growChunks(PngDecoder& decoder) {
    if (decoder.chunkCount < decoder.chunkCapacity) return 0;
    const int32_t capacity = decoder.chunkCapacity ? decoder.chunkCapacity * 2 : 16;
    // The result goes to a separate pointer so that on failure the decoder still holds the old
    // array. Growing may move the records, so pointers to them do not survive it.
    void* grown = std::realloc(decoder.chunks, sizeof(PngChunk) * static_cast<size_t>(capacity));
    if (!grown) return 1;
    decoder.chunks = static_cast<PngChunk*>(grown);
    decoder.chunkCapacity = capacity;
    return 0;
}

}  // namespace

PngRefusal pngReadChunk(PngDecoder& decoder, PngChunk& chunk) {
    const uint32_t remaining = decoder.inputLength - decoder.position;
    if (remaining < 8) return PNG_REFUSED_CHUNK_HEADER_CUT_SHORT;
    const uint8_t* start = decoder.input + decoder.position;
    chunk.length = pngReadBigEndian32(start);
    std::memcpy(chunk.type, start + 4, 4);
    chunk.data = start + 8;
    // Compared without forming length + 12, which could wrap.
    if (chunk.length > remaining - 8 || remaining - 8 - chunk.length < 4) return PNG_REFUSED_CHUNK_DATA_CUT_SHORT;
    chunk.crc = pngReadBigEndian32(chunk.data + chunk.length);
    // libdeflate's CRC-32 (the same values as zlib's) runs over twice as fast here.
    uint32_t crc = libdeflate_crc32(0, start + 4, 4);
    // The CRC covers the type and the data but not the length field.
    crc = libdeflate_crc32(crc, chunk.data, chunk.length);
    // The 12 is four bytes each for length, type and CRC. The position moves on even when the CRC
    // then fails to match.
    decoder.position += chunk.length + 12;
    return crc == chunk.crc ? PNG_OK : PNG_REFUSED_CHUNK_CRC;
}

PngRefusal pngReadChunks(PngDecoder& decoder) {
    while (decoder.position < decoder.inputLength) {
        if (growChunks(decoder)) return PNG_REFUSED_OUT_OF_MEMORY;
        PngChunk& chunk = decoder.chunks[decoder.chunkCount];
        chunk = PngChunk{};
        if (PngRefusal refusal = pngReadChunk(decoder, chunk)) return refusal;
        // Counted only after it was accepted, so a refused chunk never shows up in a search.
        ++decoder.chunkCount;
    }
    // A PNG needs at least IHDR, one IDAT and IEND.
    if (decoder.chunkCount < 3) return PNG_REFUSED_TOO_FEW_CHUNKS;
    const bool iendLast = std::memcmp(decoder.chunks[decoder.chunkCount - 1].type, "IEND", 4) == 0;
    return iendLast ? PNG_OK : PNG_REFUSED_IEND_NOT_LAST;
}

int32_t pngFindChunk(const PngDecoder& decoder, const char* type, int32_t fromIndex) {
    for (int32_t i = fromIndex < 0 ? 0 : fromIndex; i < decoder.chunkCount; ++i) {
        if (std::memcmp(decoder.chunks[i].type, type, 4) == 0) return i;
    }
    return -1;
}

}  // namespace kst
