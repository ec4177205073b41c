/*
 * Lends draw calls a growing per-thread row, laid out as an image header followed by its pixels,
 * and blends finished rows onto a target. A thread can use one ScratchRow at a time, since a
 * second overwrites the first's header and pixels.
 */
#include "kst/draw2d/scratch.h"

#include "kst/imaging/blend_modes.h"
#include "kst/imaging/blend_rows.h"
#include "kst/imaging/draw.h"

namespace kst::draw2d {

namespace {

std::vector<uint32_t>& scratchWords() {
    static thread_local std::vector<uint32_t> words;
    return words;
}

int32_t fourBytes = 4;  // the blend functions' parameter: coverage from the source alpha

}  // namespace

ScratchRow::ScratchRow(int32_t count, int32_t bytesPerPixel) {
    std::vector<uint32_t>& words = scratchWords();
    // One word per pixel whatever bytesPerPixel is, so pixels of up to 4 bytes fit; a count of 0
    // still gets one.
    const size_t needed = IMAGE_BUFFER_HEADER_SIZE / 4 + static_cast<size_t>(count > 0 ? count : 1);
    if (words.size() < needed) words.resize(needed);
    auto* buffer = reinterpret_cast<ImageBuffer*>(words.data());
    *buffer = ImageBuffer{IMAGE_BUFFER_MARKER, bytesPerPixel, count, 1, count * bytesPerPixel, {}};
    image_.buffer = buffer;
    image_.bytesPerPixel = bytesPerPixel;
    image_.height = 1;
}

ScratchRow::~ScratchRow() { image_.buffer = nullptr; }

const Image& ScratchRow::first(int32_t count) {
    image_.width = image_.buffer->width = count;
    return image_;
}

void blendNormalRow(uint32_t* target, const uint32_t* source, int32_t count) {
    // Looked up once, on the first call; if null, every call takes the per-pixel loop.
    static const BlendRowFunction row = engineBlendRow(BLEND_NORMAL);
    if (row) {
        row(target, source, count, &fourBytes);
        return;
    }
    for (int32_t i = 0; i < count; ++i) target[i] = blendNormal(source[i], target[i], &fourBytes);
}

ImageBuffer* targetBuffer(Image& target) { return target.buffer ? target.buffer : windowFramebuffer(); }

}  // namespace kst::draw2d
