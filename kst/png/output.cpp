#include "kst/png/output.h"

#include <cstdlib>
#include <cstring>

#include "kst/png/png.h"
#include "platform/image_buffer.h"

// Pixels are written once each by the decode, so only what they leave uncovered is zeroed:
// clearing whole blocks would cost as much again as writing them.

namespace kst {

namespace {

int32_t allocateShortHeader(PngOutput& output, const PngDecoder& decoder) {
    const size_t rowBytes = static_cast<size_t>(decoder.width) * 4;
    auto* block = static_cast<uint8_t*>(std::malloc(rowBytes * static_cast<size_t>(decoder.height) + 4));
    if (!block) return 1;
    const auto packedWidth = static_cast<uint16_t>((static_cast<uint32_t>(decoder.width) << 3) | 4);
    const auto packedHeight = static_cast<uint16_t>(decoder.height);
    block[0] = static_cast<uint8_t>(packedWidth);
    block[1] = static_cast<uint8_t>(packedWidth >> 8);
    block[2] = static_cast<uint8_t>(packedHeight);
    block[3] = static_cast<uint8_t>(packedHeight >> 8);
    output = {block, block + 4, static_cast<ptrdiff_t>(rowBytes), 0};
    return 0;
}

int32_t allocateImageBuffer(PngOutput& output, const PngDecoder& decoder) {
    const size_t rowBytes = static_cast<size_t>(decoder.width) * 4;
    const size_t pitch = (rowBytes + 31) / 32 * 32;
    auto* block = static_cast<uint8_t*>(std::malloc(pitch * static_cast<size_t>(decoder.height) + 32));
    if (!block) return 1;
    auto* header = reinterpret_cast<ImageBuffer*>(block);
    std::memset(header, 0, IMAGE_BUFFER_HEADER_SIZE);
    header->typeMarker = IMAGE_BUFFER_MARKER;
    header->bytesPerPixel = 4;
    header->width = decoder.width;
    header->height = decoder.height;
    header->pitch = static_cast<int32_t>(pitch);
    if (pitch > rowBytes) {
        for (int32_t y = 0; y < decoder.height; ++y) std::memset(header->row(y) + rowBytes, 0, pitch - rowBytes);
    }
    output = {block, header->pixels(), static_cast<ptrdiff_t>(pitch), 0};
    return 0;
}

int32_t allocateRgbaBottomUp(PngOutput& output, const PngDecoder& decoder) {
    const size_t rowBytes = static_cast<size_t>(decoder.width) * 4;
    auto* block = static_cast<uint8_t*>(std::malloc(rowBytes * static_cast<size_t>(decoder.height)));
    if (!block) return 1;
    const ptrdiff_t stride = static_cast<ptrdiff_t>(rowBytes);
    output = {block, block + stride * (decoder.height - 1), -stride, -1};
    return 0;
}

}  // namespace

PngRefusal pngAllocateOutput(PngOutput& output, const PngDecoder& decoder, int32_t target) {
    int32_t failed = 0;
    switch (target) {
        case PNG_TARGET_SHORT_HEADER: failed = allocateShortHeader(output, decoder); break;
        case PNG_TARGET_IMAGE_BUFFER: failed = allocateImageBuffer(output, decoder); break;
        case PNG_TARGET_RGBA_BOTTOM_UP: failed = allocateRgbaBottomUp(output, decoder); break;
        default: return PNG_REFUSED_TARGET;
    }
    return failed ? PNG_REFUSED_OUT_OF_MEMORY : PNG_OK;
}

}  // namespace kst
