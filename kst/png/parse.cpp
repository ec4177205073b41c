/*
 * Turns the input bytes into a decoder whose header fields, palette and transparency are checked
 * and ready for decoding. pngParse drives the steps in a fixed order: signature, chunk list,
 * header, image data, then palette and transparency. Each step reads what earlier ones left in the
 * decoder, and the first refusal ends the parse and is returned unchanged.
 */
#include <cstring>

#include "kst/png/png.h"
#include "kst/png/decoder.h"

namespace kst {

namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

bool knownColorType(uint8_t colorType) {
    return colorType == 0 || colorType == 2 || colorType == 3 || colorType == 4 || colorType == 6;
}

bool validDepthForColorType(uint8_t colorType, uint8_t depth) {
    switch (colorType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        default: return depth == 8 || depth == 16;
    }
}

// Every size derived from the header is checked here, before anything is allocated, so the
// 32-bit sizes kept afterwards cannot wrap.
PngRefusal checkSizes(const PngDecoder& decoder) {
    if (decoder.width > PNG_MAX_DIMENSION || decoder.height > PNG_MAX_DIMENSION) return PNG_REFUSED_SIDE_LIMIT;
    // Worked in 64 bits so that the product itself cannot wrap. At width 1000000 the pitch is
    // 4000000: 536 rows need 2144000032 bytes and pass, 537 need 2148000032 and are refused.
    const int64_t pitch = (int64_t{decoder.width} * 4 + 31) / 32 * 32;
    const int64_t largestBlock = pitch * decoder.height + 32;
    if (largestBlock > PNG_MAX_BLOCK_SIZE) return PNG_REFUSED_OUTPUT_LIMIT;
    if (pngExpectedDataSize(decoder) > static_cast<uint64_t>(PNG_MAX_BLOCK_SIZE)) return PNG_REFUSED_DATA_LIMIT;
    return PNG_OK;
}

}  // namespace

// The sides, colour type and depth are settled before checkSizes runs, because its arithmetic
// relies on positive sides and a valid pixel format.
PngRefusal pngValidateHeader(const PngDecoder& decoder) {
    if (decoder.width <= 0 || decoder.height <= 0) return PNG_REFUSED_IHDR_SIDE;
    if (!knownColorType(decoder.colorType)) return PNG_REFUSED_IHDR_COLOR_TYPE;
    if (!validDepthForColorType(decoder.colorType, decoder.bitDepth)) return PNG_REFUSED_IHDR_BIT_DEPTH;
    if (decoder.compressionMethod != 0) return PNG_REFUSED_IHDR_COMPRESSION;
    if (decoder.filterMethod != 0) return PNG_REFUSED_IHDR_FILTER_METHOD;
    if (decoder.interlaceMethod > 1) return PNG_REFUSED_IHDR_INTERLACE;
    return checkSizes(decoder);
}

PngRefusal pngReadHeader(PngDecoder& decoder) {
    // A missing IHDR is refused here too, as the search then gives a negative index rather than 0.
    if (pngFindChunk(decoder, "IHDR", 0) != 0) return PNG_REFUSED_IHDR_NOT_FIRST;
    // The exact length guarantees that the fixed offsets read below, up to header[12], lie inside
    // the chunk.
    if (decoder.chunks[0].length != 13) return PNG_REFUSED_IHDR_LENGTH;
    const uint8_t* header = decoder.chunks[0].data;
    const uint32_t width = pngReadBigEndian32(header);
    const uint32_t height = pngReadBigEndian32(header + 4);
    // Above 2^31 - 1 a side is invalid PNG; kept as 0 it fails validation.
    decoder.width = width > INT32_MAX ? 0 : static_cast<int32_t>(width);
    decoder.height = height > INT32_MAX ? 0 : static_cast<int32_t>(height);
    decoder.bitDepth = header[8];
    decoder.colorType = header[9];
    decoder.compressionMethod = header[10];
    decoder.filterMethod = header[11];
    decoder.interlaceMethod = header[12];
    return pngValidateHeader(decoder);
}

// Samples narrower than a byte count as one whole byte, since the scanline filters work on bytes:
// 4-bit palette pixels give 1, 8-bit RGB gives 3 and 16-bit RGBA gives 8. Gray and palette pixels
// have a single sample and take the default.
int32_t pngBytesPerPixel(const PngDecoder& decoder) {
    const int32_t sampleBytes = decoder.bitDepth < 8 ? 1 : decoder.bitDepth / 8;
    switch (decoder.colorType) {
        case 2: return sampleBytes * 3;
        case 4: return sampleBytes * 2;
        case 6: return sampleBytes * 4;
        default: return sampleBytes;
    }
}

PngRefusal pngReadPalette(PngDecoder& decoder) {
    const int32_t index = pngFindChunk(decoder, "PLTE", 0);
    if (index < 0) return PNG_REFUSED_NO_PALETTE;
    const PngChunk& chunk = decoder.chunks[index];
    const uint32_t entries = chunk.length / 3;
    // Checked before the copy, which therefore moves at most 256 × 3 = 768 bytes.
    if (entries > 256) return PNG_REFUSED_PALETTE_LENGTH;
    std::memcpy(decoder.palette, chunk.data, entries * 3);
    decoder.paletteCount = static_cast<int32_t>(entries);
    return PNG_OK;
}

// The chunk is optional, so its absence is a success that leaves the transparency fields as they
// were. What it holds depends on the colour type: one 16-bit key for gray, three for RGB, or a
// list of alpha bytes for a palette.
PngRefusal pngReadTransparency(PngDecoder& decoder) {
    const int32_t index = pngFindChunk(decoder, "tRNS", 0);
    if (index < 0) return PNG_OK;
    const PngChunk& chunk = decoder.chunks[index];
    decoder.hasTransparency = -1;
    switch (decoder.colorType) {
        case 0:
            if (chunk.length != 2) return PNG_REFUSED_TRANSPARENCY_LENGTH;
            decoder.grayKey = pngReadBigEndian16(chunk.data);
            return PNG_OK;
        case 2:
            if (chunk.length != 6) return PNG_REFUSED_TRANSPARENCY_LENGTH;
            decoder.redKey = pngReadBigEndian16(chunk.data);
            decoder.greenKey = pngReadBigEndian16(chunk.data + 2);
            decoder.blueKey = pngReadBigEndian16(chunk.data + 4);
            return PNG_OK;
        case 3:
            if (chunk.length > 256) return PNG_REFUSED_TRANSPARENCY_LENGTH;
            // The chunk may list fewer alphas than the palette has entries, so the rest must
            // default to opaque: with 3 bytes, entries 0 to 2 take theirs and entry 3 onward stays
            // 255.
            std::memset(decoder.paletteAlpha, 255, sizeof decoder.paletteAlpha);
            std::memcpy(decoder.paletteAlpha, chunk.data, chunk.length);
            return PNG_OK;
        // Only types 4 and 6 get here after validation; their pixels already carry alpha.
        default: return PNG_REFUSED_TRANSPARENCY_WITH_ALPHA;
    }
}

PngRefusal pngParse(PngDecoder& decoder) {
    decoder.position = 0;
    // The length test comes first so that the comparison never reads past a shorter input.
    if (decoder.inputLength < sizeof PNG_SIGNATURE || std::memcmp(decoder.input, PNG_SIGNATURE, 8) != 0) {
        return PNG_REFUSED_SIGNATURE;
    }
    decoder.position = 8;
    // This form relies on PNG_OK converting to false: a non-zero refusal returns at once.
    if (PngRefusal refusal = pngReadChunks(decoder)) return refusal;
    if (PngRefusal refusal = pngReadHeader(decoder)) return refusal;
    if (PngRefusal refusal = pngGatherImageData(decoder)) return refusal;
    // Needs the colour type and bit depth, so it must follow pngReadHeader.
    decoder.bytesPerPixel = pngBytesPerPixel(decoder);
    if (decoder.colorType == 3) {
        if (PngRefusal refusal = pngReadPalette(decoder)) return refusal;
    }
    if (PngRefusal refusal = pngReadTransparency(decoder)) return refusal;
    // Set last, so a refused parse never reaches it.
    decoder.parsed = -1;
    return PNG_OK;
}

}  // namespace kst
