/*
 * Draws a filled or outlined rectangle into a buffer, or into the window when no target is given.
 * drawBox puts the corners in order and converts the colour once; fillBox then clips and stores
 * either the whole area or each of four one-pixel edges.
 */
#include <algorithm>
#include <cstring>

#include "platform/pixels/buffer_fill.h"
#include "platform/pixels/fill_rows.h"
#include "platform/pixels/native_pixel.h"
#include "platform/platform.h"

namespace kst {

namespace {

// Fills the inclusive rectangle with corners in order, clipped to the target, row by row
// with stores of the pattern: no row is read back.
void fillBox(ImageBuffer& target, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t pixel) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, target.width - 1);
    bottom = std::min(bottom, target.height - 1);
    // Also catches boxes wholly outside: columns -5 to -2 clip to left 0 and right -2, which is
    // empty.
    if (left > right || top > bottom) return;
    const int32_t size = target.bytesPerPixel;
    // Both ends are included: columns 2 to 5 are 4 pixels.
    const size_t bytes = static_cast<size_t>(right - left + 1) * size;
    const size_t offset = static_cast<size_t>(left) * size;
    if (size == 4) {
        fastestFillRows()(target.row(top) + offset, target.pitch, bottom - top + 1, bytes / 4, pixel);
        return;
    }
    for (int32_t y = top; y <= bottom; ++y) fillPixels(target.row(y) + offset, bytes, pixel, size);
}

}  // namespace

void drawBox(ImageBuffer* target, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t filled) {
    ImageBuffer* window = windowFramebuffer();
    // A window is required even when a target is given.
    if (!window) return;
    if (!target) target = window;
    const int32_t left = std::min(x1, x2), right = std::max(x1, x2);
    const int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    const uint32_t pixel = nativePixel(colour, target->bytesPerPixel);
    if (filled) {
        fillBox(*target, left, top, right, bottom, pixel);
        return;
    }
    // Edges are clipped one by one, so a side beyond the target is not drawn along its border.
    // Corners are stored twice with the same value.
    fillBox(*target, left, top, right, top, pixel);
    fillBox(*target, left, bottom, right, bottom, pixel);
    fillBox(*target, left, top, left, bottom, pixel);
    fillBox(*target, right, top, right, bottom, pixel);
}

}  // namespace kst
