#include <algorithm>
#include <cstring>

#include "kst/imaging/image.h"

namespace kst {

namespace {

// The alpha byte of each of a row's `count` pixels from column `x` on.
const uint8_t* alphaOf(const ImageBuffer& buffer, int64_t y, int64_t x) {
    return buffer.row(static_cast<int32_t>(y)) + x * 4 + 3;
}

bool hasAlpha(const Image& image) { return image.buffer && image.buffer->bytesPerPixel == 4; }

}  // namespace

int32_t imagesOverlap(const Image& a, int32_t ax, int32_t ay, const Image& b, int32_t bx, int32_t by,
                      int32_t alphaThreshold) {
    if (!hasAlpha(a) || !hasAlpha(b)) return 0;
    const ImageBuffer& bufferA = *a.buffer;
    const ImageBuffer& bufferB = *b.buffer;
    // The rectangles' intersection in window coordinates, in 64 bits: a corner plus a side may
    // pass the 32-bit limit.
    const int64_t left = std::max<int64_t>(ax, bx);
    const int64_t top = std::max<int64_t>(ay, by);
    const int64_t right = std::min(int64_t{ax} + bufferA.width, int64_t{bx} + bufferB.width);
    const int64_t bottom = std::min(int64_t{ay} + bufferA.height, int64_t{by} + bufferB.height);
    if (left >= right || top >= bottom || alphaThreshold >= 255) return 0;
    const int64_t width = right - left;
    for (int64_t y = top; y < bottom; ++y) {
        const uint8_t* rowA = alphaOf(bufferA, y - ay, left - ax);
        const uint8_t* rowB = alphaOf(bufferB, y - by, left - bx);
        for (int64_t i = 0; i < width; ++i)
            if (rowA[i * 4] > alphaThreshold && rowB[i * 4] > alphaThreshold) return -1;
    }
    return 0;
}

}  // namespace kst
