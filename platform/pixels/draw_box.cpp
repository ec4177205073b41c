#include <algorithm>
#include <cstring>

#include "platform/pixels/native_pixel.h"
#include "platform/platform.h"

namespace kst {

namespace {

// Fills the inclusive rectangle with corners in order, clipped to the target: the first row
// pixel by pixel (a whole word at a time for 4-byte pixels), every other row as a copy of it.
void fillBox(ImageBuffer& target, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t pixel) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, target.width - 1);
    bottom = std::min(bottom, target.height - 1);
    if (left > right || top > bottom) return;
    const size_t size = static_cast<size_t>(target.bytesPerPixel);
    const size_t count = static_cast<size_t>(right - left + 1);
    uint8_t* first = target.row(top) + static_cast<size_t>(left) * size;
    if (size == 4) {
        for (size_t x = 0; x < count; ++x) std::memcpy(first + x * 4, &pixel, 4);
    } else {
        for (size_t x = 0; x < count; ++x) std::memcpy(first + x * size, &pixel, size);
    }
    for (int32_t y = top + 1; y <= bottom; ++y) {
        std::memcpy(target.row(y) + static_cast<size_t>(left) * size, first, count * size);
    }
}

}  // namespace

void drawBox(ImageBuffer* target, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t filled) {
    ImageBuffer* window = windowFramebuffer();
    if (!window) return;
    if (!target) target = window;
    const int32_t left = std::min(x1, x2), right = std::max(x1, x2);
    const int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    const uint32_t pixel = nativePixel(colour, target->bytesPerPixel);
    if (filled) {
        fillBox(*target, left, top, right, bottom, pixel);
        return;
    }
    fillBox(*target, left, top, right, top, pixel);
    fillBox(*target, left, bottom, right, bottom, pixel);
    fillBox(*target, left, top, left, bottom, pixel);
    fillBox(*target, right, top, right, bottom, pixel);
}

}  // namespace kst
