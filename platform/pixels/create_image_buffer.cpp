/*
 * Makes image buffers filled with a colour, holding a copy of part of another, or left for the
 * caller to write. All three makers go through newBuffer, which checks the sizes and allocates
 * rows with unset contents, so what a maker neither fills nor copies must be written by its
 * caller. The caller owns the result, a single heap block; a refused size or depth, or having no
 * window, gives null.
 */
#include <cstring>

#include "platform/pixels/buffer_fill.h"
#include "platform/pixels/native_pixel.h"
#include "platform/pixels/put_span.h"

namespace kst {

namespace {

// Bytes per pixel for a depth in bits; 0 when no pixel size serves it.
int32_t bytesForDepth(int32_t depthBits) {
    // Reads the window without a check; newBuffer has already made sure there is one.
    if (depthBits <= 0) return windowFramebuffer()->bytesPerPixel;
    if (depthBits <= 8) return 1;
    if (depthBits <= 16) return 2;
    // Depths 17 to 24 and those above 32 match no case and make newBuffer fail.
    if (depthBits >= 25 && depthBits <= 32) return 4;
    return 0;
}

// The fill chosen by negative flags: magenta at 2 bytes (5-6-5) and 4 bytes, 0 at 1 byte. The
// values are already in the buffer's pixel size, so they skip nativePixel.
uint32_t keyColour(int32_t bytesPerPixel) {
    if (bytesPerPixel == 1) return 0;
    if (bytesPerPixel == 2) return 0xF81F;
    return 0xFFFF00FF;
}

// A block with its header set and its rows not yet written; null where createImageBuffer fails.
ImageBuffer* newBuffer(int32_t width, int32_t height, int32_t depthBits) {
    if (!windowFramebuffer() || width <= 0 || height <= 0) return nullptr;
    const int32_t bytesPerPixel = bytesForDepth(depthBits);
    if (bytesPerPixel == 0) return nullptr;
    // Rows round up to 16 bytes: 5 pixels of 2 bytes take 10 and get 16. The sum is 64-bit so that
    // a huge width is refused below instead of overflowing.
    const int64_t pitch = (static_cast<int64_t>(width) * bytesPerPixel + 15) & ~int64_t{15};
    if (pitch > INT32_MAX) return nullptr;
    return allocateImageBufferRows(width, height, bytesPerPixel, static_cast<int32_t>(pitch));
}

// Widened before multiplying, since a block may pass the 32-bit range even when its pitch does
// not.
size_t rowsBytes(const ImageBuffer& buffer, int64_t rows) { return static_cast<size_t>(rows) * buffer.pitch; }

// Pixels 0…first − 1 and last…the pitch's end of each of `count` rows from `row`.
void fillAround(ImageBuffer& buffer, int32_t row, int32_t count, int64_t first, int64_t last, uint32_t pixel) {
    const int32_t size = buffer.bytesPerPixel;
    const size_t before = static_cast<size_t>(first) * size;
    const size_t after = static_cast<size_t>(last) * size;
    for (int32_t y = row; y < row + count; ++y) {
        uint8_t* pixels = buffer.row(y);
        fillPixels(pixels, before, pixel, size);
        // The pitch is a multiple of 16, so the rest of a row is whole pixels: at width 5 and 4
        // bytes, 32 - 20 = 12 bytes, or 3 pixels.
        fillPixels(pixels + after, buffer.pitch - after, pixel, size);
    }
}

}  // namespace

ImageBuffer* createImageBuffer(int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits, int32_t flags) {
    ImageBuffer* buffer = newBuffer(width, height, depthBits);
    if (!buffer) return nullptr;
    const int32_t size = buffer->bytesPerPixel;
    // Rows lie back to back, so a single run covers the whole block, padding included.
    fillPixels(buffer->pixels(), rowsBytes(*buffer, height), flags < 0 ? keyColour(size) : nativePixel(fillColour, size),
               size);
    return buffer;
}

ImageBuffer* createImageBufferToWrite(int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits) {
    ImageBuffer* buffer = newBuffer(width, height, depthBits);
    if (!buffer) return nullptr;
    fillAround(*buffer, 0, height, 0, width, nativePixel(fillColour, buffer->bytesPerPixel));
    return buffer;
}

ImageBuffer* createImageBufferCopy(int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits,
                                   const ImageBuffer* source, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    ImageBuffer* buffer = newBuffer(width, height, depthBits);
    if (!buffer) return nullptr;
    const int32_t size = buffer->bytesPerPixel;
    const uint32_t pixel = nativePixel(fillColour, size);
    Span across{}, down{};
    // With no source, another pixel size or a span that placeSpan refuses, the caller still gets a
    // buffer, filled throughout.
    if (!source || source->bytesPerPixel != size || !placeSpan(0, x1, x2, 1, source->width, width, across) ||
        !placeSpan(0, y1, y2, 1, source->height, height, down)) {
        fillPixels(buffer->pixels(), rowsBytes(*buffer, height), pixel, size);
        return buffer;
    }
    // From here each byte is written once: rows above the copy, the copied pixels, what lies left
    // and right of them, then the rows below. With height 10, top 0 and 4 rows, the first fill
    // covers nothing and the last covers 6 rows from row 4.
    const auto top = static_cast<int32_t>(down.target), rows = static_cast<int32_t>(down.length);
    fillPixels(buffer->pixels(), rowsBytes(*buffer, top), pixel, size);
    const size_t runBytes = static_cast<size_t>(across.length) * size;
    for (int32_t y = 0; y < rows; ++y)
        std::memcpy(buffer->row(top + y) + across.target * size,
                    source->row(static_cast<int32_t>(down.source) + y) + across.source * size, runBytes);
    fillAround(*buffer, top, rows, across.target, across.target + across.length, pixel);
    fillPixels(buffer->row(top + rows), rowsBytes(*buffer, height - top - rows), pixel, size);
    return buffer;
}

}  // namespace kst
