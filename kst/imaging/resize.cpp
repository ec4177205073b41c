/*
 * Gives an image a new buffer and, when asked, fills it by sampling the old pixels. The old image
 * is copied first, then the new buffer is created, then one of two samplers maps each target pixel
 * back to a source position. Both samplers treat a pixel as one 32-bit word, so other depths keep
 * the blank buffer.
 */
#include "kst/imaging/resize.h"

#include <algorithm>
#include <cmath>

namespace kst {

namespace {

uint32_t pixelAt(const ImageBuffer& buffer, int32_t x, int32_t y) {
    return reinterpret_cast<const uint32_t*>(buffer.row(y))[x];
}

int32_t channel(uint32_t pixel, int shift) { return static_cast<int32_t>((pixel >> shift) & 0xFF); }

// The source column or row nearest to `position`, ties to even, limited to the last one.
int32_t nearestIndex(double position, int32_t size) {
    // Growing 2 columns to 4 gives positions 0, 0.5, 1 and 1.5, which round to 0, 0, 1 and 2; the
    // limit turns that 2 into 1, the last column.
    return static_cast<int32_t>(std::min(std::nearbyint(position), static_cast<double>(size - 1)));
}

void resampleNearest(ImageBuffer& target, const ImageBuffer& source, double scaleX, double scaleY) {
    for (int32_t x = 0; x < target.width; ++x) {
        const int32_t sourceX = nearestIndex(x * scaleX, source.width);
        for (int32_t y = 0; y < target.height; ++y)
            reinterpret_cast<uint32_t*>(target.row(y))[x] =
                pixelAt(source, sourceX, nearestIndex(y * scaleY, source.height));
    }
}

// The two neighbouring source indices around `position` and the fraction between them.
struct Neighbours {
    int32_t first, second;
    double fraction;
};

Neighbours neighboursOf(double position, int32_t size) {
    const double first = std::floor(position);
    const int32_t index = static_cast<int32_t>(first);
    const int32_t last = size - 1;
    // At the far edge both indices become the last one, so the blend yields that pixel unchanged:
    // size 2 at position 1.5 gives 1 and 1 with fraction 0.5.
    return {std::min(index, last), std::min(index + 1, last), position - first};
}

uint32_t bilinearPixel(const ImageBuffer& source, const Neighbours& column, const Neighbours& row) {
    const uint32_t p00 = pixelAt(source, column.first, row.first), p10 = pixelAt(source, column.second, row.first);
    const uint32_t p01 = pixelAt(source, column.first, row.second), p11 = pixelAt(source, column.second, row.second);
    const double fx = column.fraction, fy = row.fraction;
    uint32_t result = 0;
    // Each byte, alpha included, is blended on its own and rounded after both the horizontal and
    // the vertical pass. The weights sum to 1, so a result stays within 0 to 255 and cannot spill
    // into the next channel.
    for (int shift = 0; shift < 32; shift += 8) {
        const double top = std::nearbyint(channel(p00, shift) * (1 - fx) + channel(p10, shift) * fx);
        const double bottom = std::nearbyint(channel(p01, shift) * (1 - fx) + channel(p11, shift) * fx);
        result |= static_cast<uint32_t>(std::nearbyint(top * (1 - fy) + bottom * fy)) << shift;
    }
    return result;
}

void resampleBilinear(ImageBuffer& target, const ImageBuffer& source, double scaleX, double scaleY) {
    for (int32_t x = 0; x < target.width; ++x) {
        const Neighbours column = neighboursOf(x * scaleX, source.width);
        for (int32_t y = 0; y < target.height; ++y)
            reinterpret_cast<uint32_t*>(target.row(y))[x] =
                bilinearPixel(source, column, neighboursOf(y * scaleY, source.height));
    }
}

}  // namespace

void resize(Image& image, int32_t w, int32_t h, int32_t flags) {
    if (!image.buffer) return;
    Image original;
    // Must come before create, which replaces the buffer that the samplers still need to read.
    copyFromImage(original, image, 0, 0, 0, 0);
    if (!create(image, w, h, IMAGE_BLANK_COLOUR, original.bytesPerPixel * 8)) return;
    if ((flags & RESIZE_SCALE_CONTENT) != RESIZE_SCALE_CONTENT || !original.buffer || image.bytesPerPixel != 4 ||
        original.bytesPerPixel != 4)
        return;
    // Source pixels per target pixel: going from 100 columns to 50 gives 2.0, so target column 10
    // samples source column 20.
    const double scaleX = static_cast<double>(original.width) / w;
    const double scaleY = static_cast<double>(original.height) / h;
    if (flags & RESIZE_BILINEAR)
        resampleBilinear(*image.buffer, *original.buffer, scaleX, scaleY);
    else
        resampleNearest(*image.buffer, *original.buffer, scaleX, scaleY);
}

}  // namespace kst
