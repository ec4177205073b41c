#include <algorithm>
#include <cstring>

#include "platform/common/workers.h"
#include "platform/pixels/put_image_rows.h"
#include "platform/pixels/put_rows.h"
#include "platform/pixels/put_span.h"

// Every draw of the engine ends here, up to 307,200 times a frame during a zoom transition,
// so the work before the first pixel is kept to a few dozen instructions.

namespace kst {

namespace {

// The rows of a put, already inside both buffers.
struct PutRows {
    uint8_t* to;
    const uint8_t* from;
    ptrdiff_t toPitch, fromPitch;
    int32_t width, height;
};

void copyRows(const PutRows& rows) {
    const size_t bytes = static_cast<size_t>(rows.width) * 4;
    uint8_t* to = rows.to;
    const uint8_t* from = rows.from;
    for (int32_t row = 0; row < rows.height; ++row, to += rows.toPitch, from += rows.fromPitch) {
        if (rows.width == 1)  // the tiny draws of a zoom: one or two pixels a row
            std::memcpy(to, from, 4);
        else if (rows.width == 2)
            std::memcpy(to, from, 8);
        else
            std::memcpy(to, from, bytes);
    }
}

void loopRows(const PutRows& rows, PutRowLoop loop, uint32_t constantAlpha) {
    uint8_t* to = rows.to;
    const uint8_t* from = rows.from;
    for (int32_t row = 0; row < rows.height; ++row, to += rows.toPitch, from += rows.fromPitch)
        loop(reinterpret_cast<uint32_t*>(to), reinterpret_cast<const uint32_t*>(from), rows.width, constantAlpha);
}

void customRow(uint32_t* target, const uint32_t* source, int32_t count, BlendFunction blend, void* parameter) {
    for (int32_t i = 0; i < count; ++i) target[i] = blend(source[i], target[i], parameter);
}

// `blendRow` (null: none) does what `blend` does pixel by pixel.
void customRows(const PutRows& rows, BlendFunction blend, BlendRowFunction blendRow, void* parameter) {
    uint8_t* to = rows.to;
    const uint8_t* from = rows.from;
    for (int32_t row = 0; row < rows.height; ++row, to += rows.toPitch, from += rows.fromPitch) {
        auto* target = reinterpret_cast<uint32_t*>(to);
        const auto* source = reinterpret_cast<const uint32_t*>(from);
        if (blendRow)
            blendRow(target, source, rows.width, parameter);
        else
            customRow(target, source, rows.width, blend, parameter);
    }
}

void narrowRows(const PutRows& rows, int32_t bytesPerPixel, int32_t mode, BlendFunction blend, void* parameter) {
    uint8_t* to = rows.to;
    const uint8_t* from = rows.from;
    for (int32_t row = 0; row < rows.height; ++row, to += rows.toPitch, from += rows.fromPitch)
        putNarrowRow(to, from, rows.width, bytesPerPixel, mode, blend, parameter);
}

inline void putRows(const PutRows& rows, int32_t bytesPerPixel, int32_t mode, int32_t constantAlpha, BlendFunction blend,
             BlendRowFunction blendRow, void* blendParameter, bool ontoItself) {
    if (bytesPerPixel != 4)
        narrowRows(rows, bytesPerPixel, mode, blend, blendParameter);
    else if (mode == PUT_CUSTOM)  // a buffer put onto itself keeps the strict pixel order only pixel by pixel
        customRows(rows, blend, ontoItself ? nullptr : blendRow, blendParameter);
    else if (mode == PUT_COPY && !ontoItself)
        copyRows(rows);
    else  // a buffer put onto itself keeps the strict pixel order only in the scalar loops
        loopRows(rows, ontoItself ? scalarRowLoopFor(mode) : rowLoopFor(mode),
                 static_cast<uint32_t>(std::clamp(constantAlpha, 0, 255)));
}

// putImage, and with `blendRow` (null: none) the row form of `blend`.
void put(ImageBuffer* target, float x, float y, const ImageBuffer* source, int32_t x1, int32_t y1, int32_t x2,
         int32_t y2, int32_t cornerMode, int32_t mode, int32_t constantAlpha, BlendFunction blend,
         BlendRowFunction blendRow, void* blendParameter) {
    ImageBuffer* window = windowFramebuffer();
    if (!window || !source) return;
    if (!target) target = window;
    const int32_t bytesPerPixel = source->bytesPerPixel;
    if (target->bytesPerPixel != bytesPerPixel) return;
    if (static_cast<uint32_t>(mode) > PUT_BLEND || (mode == PUT_CUSTOM && !blend)) return;
    Span across, down;
    if (!placeSpan(x, x1, x2, cornerMode, source->width, target->width, across) ||
        !placeSpan(y, y1, y2, cornerMode, source->height, target->height, down))
        return;
    const PutRows rows{target->row(static_cast<int32_t>(down.target)) + across.target * bytesPerPixel,
                       source->row(static_cast<int32_t>(down.source)) + across.source * bytesPerPixel,
                       target->pitch,
                       source->pitch,
                       static_cast<int32_t>(across.length),
                       static_cast<int32_t>(down.length)};

    // Large puts between two buffers go to the workers in bands of rows; a caller's blend
    // function (PUT_CUSTOM without a row form) stays on the calling thread. The tiny draws
    // of a zoom and every other small put go straight to their rows.
    const int64_t pixels = int64_t{rows.width} * rows.height;
    const int64_t work = mode == PUT_COPY ? pixels / COPY_WORK_SHARE : pixels;
    if (!worthSplitting(work) || bytesPerPixel != 4 || (mode == PUT_CUSTOM && !blendRow) || target == source) {
        putRows(rows, bytesPerPixel, mode, constantAlpha, blend, blendRow, blendParameter, target == source);
        return;
    }
    forRowBands(rows.height, work, [&](int32_t first, int32_t end) {
        const PutRows band{rows.to + first * rows.toPitch, rows.from + first * rows.fromPitch, rows.toPitch,
                           rows.fromPitch, rows.width, end - first};
        putRows(band, bytesPerPixel, mode, constantAlpha, blend, blendRow, blendParameter, false);
    });
}

}  // namespace

void putImage(ImageBuffer* target, float x, float y, const ImageBuffer* source, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2, int32_t cornerMode, int32_t mode, int32_t constantAlpha, BlendFunction blend,
              void* blendParameter) {
    put(target, x, y, source, x1, y1, x2, y2, cornerMode, mode, constantAlpha, blend, nullptr, blendParameter);
}

void putImageRows(ImageBuffer* target, float x, float y, const ImageBuffer* source, int32_t x1, int32_t y1,
                  int32_t x2, int32_t y2, int32_t cornerMode, BlendFunction blend, BlendRowFunction blendRow,
                  void* blendParameter) {
    put(target, x, y, source, x1, y1, x2, y2, cornerMode, PUT_CUSTOM, 255, blend, blendRow, blendParameter);
}

}  // namespace kst
