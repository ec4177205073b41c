// libFuzzer target for the PNG decoder. Each input is decoded three ways, each into all three
// layouts, which must agree with each other (all fail, or all hold the same pixels):
// - as it stands, which exercises the container checks;
// - with every chunk CRC it reaches set right, so mutations get past the CRC check;
// - as an image built from it: 13 bytes of IHDR, a fixed palette and tRNS, then the rest as
//   scanlines deflated into one IDAT (for inputs of odd length, with every row set to Paeth),
//   so mutations reach the unfiltering and pixel rules.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kst/png/png.h"
#include "platform/image_buffer.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t readWord(const uint8_t* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

uint32_t readBigEndian(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

void appendBigEndian(Bytes& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t swapRedBlue(uint32_t pixel) { return (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16); }

void checkLayoutsAgree(const kst::ImageBuffer& buffer, const uint8_t* shortHeader, const uint8_t* bottomUp) {
    const auto width = static_cast<size_t>(buffer.width);
    const auto height = static_cast<size_t>(buffer.height);
    for (size_t y = 0; y < height; ++y) {
        for (size_t x = 0; x < width; ++x) {
            const uint32_t pixel = readWord(buffer.row(static_cast<int32_t>(y)) + x * 4);
            if (readWord(shortHeader + 4 + (y * width + x) * 4) != pixel) std::abort();
            if (swapRedBlue(readWord(bottomUp + ((height - 1 - y) * width + x) * 4)) != pixel) std::abort();
        }
    }
}

void decodeEveryLayout(const uint8_t* data, size_t size) {
    auto* buffer = static_cast<kst::ImageBuffer*>(kst::pngLoadMemory(data, size, kst::PNG_TARGET_IMAGE_BUFFER));
    auto* shortHeader = static_cast<uint8_t*>(kst::pngLoadMemory(data, size, kst::PNG_TARGET_SHORT_HEADER));
    auto* bottomUp = static_cast<uint8_t*>(kst::pngLoadMemory(data, size, kst::PNG_TARGET_RGBA_BOTTOM_UP));
    if (!buffer != !shortHeader || !buffer != !bottomUp) std::abort();
    if (buffer) checkLayoutsAgree(*buffer, shortHeader, bottomUp);
    std::free(buffer);
    std::free(shortHeader);
    std::free(bottomUp);
}

// A copy whose complete chunks (after the 8 signature bytes) carry their correct CRC.
Bytes withCrcsRepaired(const uint8_t* data, size_t size) {
    Bytes file(data, data + size);
    size_t position = 8;
    while (position + 12 <= file.size()) {
        const uint32_t length = readBigEndian(&file[position]);
        if (length > file.size() - position - 12) break;
        uLong crc = crc32(0, &file[position + 4], 4 + length);
        for (int i = 0; i < 4; ++i) file[position + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        position += 12 + static_cast<size_t>(length);
    }
    return file;
}

void appendChunk(Bytes& file, const char* type, const uint8_t* data, uint32_t length) {
    appendBigEndian(file, length);
    const size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data, data + length);
    appendBigEndian(file, static_cast<uint32_t>(crc32(0, &file[start], 4 + length)));
}

// Marks every row of a non-interlaced image as Paeth-filtered, so that runs of Paeth rows, which
// random bytes seldom give, are decoded too.
void givePaethToEveryRow(Bytes& scanlines, const uint8_t* header) {
    const uint64_t width = readBigEndian(header);
    const uint8_t depth = header[8], colorType = header[9];
    const uint64_t channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    if (header[12] != 0 || width == 0 || width > scanlines.size()) return;
    const uint64_t rowBytes = (width * depth + 7) / 8 * channels + 1;
    for (uint64_t i = 0; i < scanlines.size(); i += rowBytes) scanlines[i] = 4;
}

Bytes imageFromScanlines(const uint8_t* data, size_t size) {
    Bytes file = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    appendChunk(file, "IHDR", data, 13);
    uint8_t palette[3 * 200];
    for (size_t i = 0; i < sizeof palette; ++i) palette[i] = static_cast<uint8_t>(i * 7);
    appendChunk(file, "PLTE", palette, sizeof palette);
    const uint8_t* transparency = data + 7;  // header bytes reused as a grey, truecolour or palette key
    const uint8_t colorType = data[9];
    const uint32_t transparencyLength = colorType == 0 ? 2 : colorType == 2 ? 6 : colorType == 3 ? 5 : 0;
    if (transparencyLength) appendChunk(file, "tRNS", transparency, transparencyLength);
    Bytes scanlines(data + 13, data + size);
    if (size % 2) givePaethToEveryRow(scanlines, data);
    uLongf packedSize = compressBound(scanlines.size());
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, scanlines.data(), scanlines.size(), 1);
    appendChunk(file, "IDAT", packed.data(), static_cast<uint32_t>(packedSize));
    appendChunk(file, "IEND", nullptr, 0);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    decodeEveryLayout(data, size);
    const Bytes repaired = withCrcsRepaired(data, size);
    decodeEveryLayout(repaired.data(), repaired.size());
    if (size >= 13) {
        const Bytes built = imageFromScanlines(data, size);
        decodeEveryLayout(built.data(), built.size());
    }
    return 0;
}
