/*
 * Lays out and allocates the block that a decode writes its pixels into. pngAllocateOutput gets
 * size, first-row offset and stride from pngOutputLayout, writes the header the target calls for,
 * and then has pngClearPadding zero the row ends. The decoder's width and height must already be
 * validated, since the sizes here are computed without checks.
 */
#include "kst/png/output.h"

#include <cstdlib>
#include <cstring>

#include "kst/png/png.h"
#include "platform/image_buffer.h"

// Pixels are written once each by the decode, so only what they leave uncovered is zeroed:
// clearing whole blocks would cost as much again as writing them.

namespace kst {

namespace {

size_t imageRowBytes(const PngDecoder& decoder) { return static_cast<size_t>(decoder.width) * 4; }
// Rounds the row up to a multiple of 32: width 5 gives 20 bytes and a pitch of 32, while width 8
// gives 32 and stays 32.
size_t imageBufferPitch(const PngDecoder& decoder) { return (imageRowBytes(decoder) + 31) / 32 * 32; }

void writeShortHeader(uint8_t* block, const PngDecoder& decoder) {
    // Width 5 packs to (5 << 3) | 4 = 44, stored low byte first as 44, 0.
    const auto packedWidth = static_cast<uint16_t>((static_cast<uint32_t>(decoder.width) << 3) | 4);
    const auto packedHeight = static_cast<uint16_t>(decoder.height);
    block[0] = static_cast<uint8_t>(packedWidth);
    block[1] = static_cast<uint8_t>(packedWidth >> 8);
    block[2] = static_cast<uint8_t>(packedHeight);
    block[3] = static_cast<uint8_t>(packedHeight >> 8);
}

void writeImageBufferHeader(uint8_t* block, const PngDecoder& decoder) {
    auto* header = reinterpret_cast<ImageBuffer*>(block);
    std::memset(header, 0, IMAGE_BUFFER_HEADER_SIZE);
    header->typeMarker = IMAGE_BUFFER_MARKER;
    header->bytesPerPixel = 4;
    header->width = decoder.width;
    header->height = decoder.height;
    header->pitch = static_cast<int32_t>(imageBufferPitch(decoder));
}

}  // namespace

bool pngOutputLayout(const PngDecoder& decoder, int32_t target, PngLayout& layout) {
    const size_t rowBytes = imageRowBytes(decoder);
    const auto height = static_cast<size_t>(decoder.height);
    switch (target) {
        case PNG_TARGET_SHORT_HEADER: layout = {rowBytes * height + 4, 4, static_cast<ptrdiff_t>(rowBytes)}; return true;
        case PNG_TARGET_IMAGE_BUFFER: {
            const size_t pitch = imageBufferPitch(decoder);
            layout = {pitch * height + IMAGE_BUFFER_HEADER_SIZE, IMAGE_BUFFER_HEADER_SIZE, static_cast<ptrdiff_t>(pitch)};
            return true;
        }
        case PNG_TARGET_RGBA_BOTTOM_UP:
            // Row 0 sits last and the stride walks back. For 2 × 3 pixels the size is 24, the top
            // offset 16 and the stride -8, so row 2 lands at offset 0. A height of 0 would wrap
            // the offset.
            layout = {rowBytes * height, rowBytes * (height - 1), -static_cast<ptrdiff_t>(rowBytes)};
            return true;
        default: return false;
    }
}

PngRefusal pngAllocateOutput(PngOutput& output, const PngDecoder& decoder, int32_t target, size_t capacity) {
    PngLayout layout{};
    if (!pngOutputLayout(decoder, target, layout)) return PNG_REFUSED_TARGET;
    auto* block = static_cast<uint8_t*>(std::malloc(capacity > layout.size ? capacity : layout.size));
    if (!block) return PNG_REFUSED_OUT_OF_MEMORY;
    if (target == PNG_TARGET_SHORT_HEADER) writeShortHeader(block, decoder);
    if (target == PNG_TARGET_IMAGE_BUFFER) writeImageBufferHeader(block, decoder);
    // Filled only after both refusals are past, so a refused call leaves the caller's output
    // unchanged. It must precede pngClearPadding, which finds the rows through it.
    output = {block, block + layout.topOffset, layout.rowStride, target == PNG_TARGET_RGBA_BOTTOM_UP ? -1 : 0,
              layout.size};
    pngClearPadding(output, decoder);
    return PNG_OK;
}

void pngClearPadding(const PngOutput& output, const PngDecoder& decoder) {
    const size_t rowBytes = imageRowBytes(decoder);
    const auto pitch = static_cast<size_t>(output.rowStride < 0 ? -output.rowStride : output.rowStride);
    // Without padding there is nothing to clear; the bottom-up layout, whose pitch equals its row
    // length, ends here.
    if (pitch == rowBytes) return;
    for (int32_t y = 0; y < decoder.height; ++y) {
        std::memset(output.topRow + output.rowStride * y + static_cast<ptrdiff_t>(rowBytes), 0, pitch - rowBytes);
    }
}

}  // namespace kst
