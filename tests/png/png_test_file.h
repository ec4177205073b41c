/*
 * Composes files in layers: pngChunk frames data, pngFile puts the signature before finished
 * chunks, and pngImage combines both with zlibCompress. None of these checks its arguments, so the
 * same helpers also build files the decoder must refuse. decodePixels goes the other way, through
 * pngLoadMemory.
 */
#pragma once
// Builds small PNG files in memory for the decoder's tests: chunks with correct CRCs, and
// images from raw scanlines (filter byte first on each row).

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "kst/png/png.h"
#include "platform/image_buffer.h"

namespace kst::test {

using Bytes = std::vector<uint8_t>;

inline void appendBigEndian32(Bytes& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the data alone, while the CRC covers type and data but not the length. An
// empty IEND is thus 12 bytes: length 0, the type and its CRC.
inline Bytes pngChunk(const char* type, const Bytes& data) {
    Bytes chunk;
    appendBigEndian32(chunk, static_cast<uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    uLong crc = crc32(0, chunk.data() + 4, 4);
    if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));  // null data would reset it
    appendBigEndian32(chunk, static_cast<uint32_t>(crc));
    return chunk;
}

inline Bytes pngHeader(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType, uint8_t interlace = 0) {
    Bytes data;
    appendBigEndian32(data, width);
    appendBigEndian32(data, height);
    // The two zeros are the compression and filter methods; with them the data come to the 13
    // bytes IHDR must have.
    data.insert(data.end(), {depth, colorType, 0, 0, interlace});
    return pngChunk("IHDR", data);
}

inline Bytes zlibCompress(const Bytes& raw) {
    // compressBound gives the worst case; compress then overwrites size with the length actually
    // used, to which the buffer is cut.
    uLongf size = compressBound(raw.size());
    Bytes packed(size);
    compress(packed.data(), &size, raw.data(), raw.size());
    packed.resize(size);
    return packed;
}

inline Bytes pngFile(std::initializer_list<Bytes> chunks) {
    Bytes file = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    for (const Bytes& chunk : chunks) file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

// IHDR, the given chunks (PLTE, tRNS...), one IDAT of the compressed scanlines, IEND.
inline Bytes pngImage(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType, const Bytes& scanlines,
                      const Bytes& extraChunks = {}, uint8_t interlace = 0) {
    // With the header alone, pngFile yields the signature and IHDR. The extra chunks go in ahead
    // of IDAT, where PLTE and tRNS belong.
    Bytes file = pngFile({pngHeader(width, height, depth, colorType, interlace)});
    file.insert(file.end(), extraChunks.begin(), extraChunks.end());
    const Bytes idat = pngChunk("IDAT", zlibCompress(scanlines));
    const Bytes iend = pngChunk("IEND", {});
    file.insert(file.end(), idat.begin(), idat.end());
    file.insert(file.end(), iend.begin(), iend.end());
    return file;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Decodes to an ImageBuffer and returns its pixels row by row; empty when the decode fails.
inline std::vector<uint32_t> decodePixels(const Bytes& file) {
    auto* buffer = static_cast<ImageBuffer*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_IMAGE_BUFFER));
    std::vector<uint32_t> pixels;
    if (!buffer) return pixels;
    for (int32_t y = 0; y < buffer->height; ++y) {
        for (int32_t x = 0; x < buffer->width; ++x) {
            uint32_t pixel;
            // memcpy reads the word without assuming anything about the alignment of the row.
            std::memcpy(&pixel, buffer->row(y) + x * 4, 4);
            pixels.push_back(pixel);
        }
    }
    std::free(buffer);
    return pixels;
}

// A file that cannot be opened gives an empty result rather than an error.
inline Bytes readBytes(const std::string& path) {
    Bytes bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        uint8_t block[4096];
        size_t got;
        while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + got);
        std::fclose(file);
    }
    return bytes;
}

}  // namespace kst::test
