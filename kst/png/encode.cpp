#include <libdeflate.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "kst/png/png.h"
#include "kst/png/png_write.h"
#include "kst/png/write_failure.h"
#include "kst/png/write_filter.h"

namespace kst {

namespace {

// libdeflate's level 4 writes the bench's pictures within 0.5 % of libpng's default size in
// a sixth of its time; level 6 saves 1 % more for twice the time, level 1 costs 9 % in size.
constexpr int DEFLATE_LEVEL = 4;

thread_local char lastFailure[192] = "";

void appendBigEndian32(std::vector<uint8_t>& bytes, uint32_t value) {
    const uint8_t big[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                            static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    bytes.insert(bytes.end(), big, big + 4);
}

// Appends a chunk of `length` data bytes that the caller has already placed after the
// chunk's 8 header bytes (so the deflated data is never copied), then its CRC.
void closeChunk(std::vector<uint8_t>& png, size_t headerAt, uint32_t length) {
    uint8_t* header = png.data() + headerAt;
    for (int i = 0; i < 4; ++i) header[i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    appendBigEndian32(png, libdeflate_crc32(0, header + 4, length + 4));
}

void appendChunk(std::vector<uint8_t>& png, const char* type, const uint8_t* data, uint32_t length) {
    const size_t at = png.size();
    png.resize(at + 8);
    std::memcpy(png.data() + at + 4, type, 4);
    png.insert(png.end(), data, data + length);
    closeChunk(png, at, length);
}

// The image's row y as the PNG's bytes: R, G, B and, when kept, A.
void rowBytes(const ImageBuffer& image, int32_t y, PngChannels channels, uint8_t* out) {
    const uint8_t* pixel = image.row(y);  // B, G, R, A in memory
    for (int32_t x = 0; x < image.width; ++x, pixel += 4, out += channels) {
        out[0] = pixel[2];
        out[1] = pixel[1];
        out[2] = pixel[0];
        if (channels == PNG_WRITE_RGBA) out[3] = pixel[3];
    }
}

// The filtered scanlines, each its filter type followed by its bytes.
std::vector<uint8_t> filteredRows(const ImageBuffer& image, PngChannels channels) {
    const size_t length = static_cast<size_t>(image.width) * channels;
    std::vector<uint8_t> rows((length + 1) * image.height);
    std::vector<uint8_t> work(length * 6);  // this row, the row above, four filtered rows
    uint8_t* current = work.data();
    uint8_t* above = current + length;  // zeros for the first row
    for (int32_t y = 0; y < image.height; ++y) {
        rowBytes(image, y, channels, current);
        pngFilterRow(current, above, length, channels, rows.data() + (length + 1) * y, work.data() + 2 * length);
        std::swap(current, above);
    }
    return rows;
}

const char* refusal(const ImageBuffer* image, PngChannels channels) {
    if (!image || image->width <= 0 || image->height <= 0) return "the image has no pixels";
    if (image->bytesPerPixel != 4) return "only 32-bit images can be written";
    if (channels != PNG_WRITE_RGBA && channels != PNG_WRITE_RGB) return "unknown channel choice";
    if (image->width > PNG_MAX_DIMENSION || image->height > PNG_MAX_DIMENSION ||
        (static_cast<int64_t>(image->width) * channels + 1) * image->height > PNG_MAX_BLOCK_SIZE)
        return "the image is too large to write";
    return nullptr;
}

std::vector<uint8_t> encode(const ImageBuffer& image, PngChannels channels) {
    const std::vector<uint8_t> rows = filteredRows(image, channels);
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(DEFLATE_LEVEL);
    if (!compressor) throw std::bad_alloc();
    std::vector<uint8_t> png = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    appendBigEndian32(header, static_cast<uint32_t>(image.width));
    appendBigEndian32(header, static_cast<uint32_t>(image.height));
    header.insert(header.end(), {8, static_cast<uint8_t>(channels == PNG_WRITE_RGBA ? 6 : 2), 0, 0, 0});
    appendChunk(png, "IHDR", header.data(), 13);
    const size_t idatAt = png.size();
    const size_t bound = libdeflate_zlib_compress_bound(compressor, rows.size());
    png.resize(idatAt + 8 + bound);
    std::memcpy(png.data() + idatAt + 4, "IDAT", 4);
    const size_t packed = libdeflate_zlib_compress(compressor, rows.data(), rows.size(), png.data() + idatAt + 8, bound);
    libdeflate_free_compressor(compressor);
    png.resize(idatAt + 8 + packed);
    closeChunk(png, idatAt, static_cast<uint32_t>(packed));
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace

void notePngWriteFailure(const char* reason, int error) {
    if (error != 0)
        std::snprintf(lastFailure, sizeof lastFailure, "%s: %s", reason, std::strerror(error));
    else
        std::snprintf(lastFailure, sizeof lastFailure, "%s", reason);
}

const char* pngWriteFailureReason() { return lastFailure; }

std::vector<uint8_t> encodePng(const ImageBuffer* image, PngChannels channels) {
    if (const char* reason = refusal(image, channels)) {
        notePngWriteFailure(reason);
        return {};
    }
    try {
        std::vector<uint8_t> png = encode(*image, channels);
        notePngWriteFailure("");
        return png;
    } catch (const std::bad_alloc&) {
        notePngWriteFailure("out of memory");
        return {};
    }
}

}  // namespace kst
