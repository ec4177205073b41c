/*
 * Redraws an image in place by fetching each target pixel from the position a per-pixel map names.
 * One filter copies whole pixels; the other hands fractional positions to a bilinear row loop.
 * Both check the image and the map, take an UnfilteredCopy, then write the target in bands of rows
 * while reading only from that copy, so no band depends on what another has written.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kst/filter/filter.h"
#include "kst/filter/routines.h"
#include "kst/imaging/bilinear_rows.h"
#include "platform/common/workers.h"
#include "platform/pixels/buffer_fill.h"

namespace kst {

// The entries come straight from malloc and hold no values yet, so the map must be filled before a
// filter uses it. A width or height of zero or less returns before allocating.
template <typename Coordinate>
CoordinateMap<Coordinate>::CoordinateMap(int32_t width, int32_t height) : width(width), height(height) {
    if (width <= 0 || height <= 0) return;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Dividing the limit keeps the byte count from wrapping: with a 64-bit size_t a count near
    // 2^62 fits, but multiplied by 16-byte entries it would not.
    if (count > SIZE_MAX / sizeof(Entry)) return;
    entries = static_cast<Entry*>(std::malloc(count * sizeof(Entry)));
}

template struct CoordinateMap<int32_t>;
template struct CoordinateMap<double>;

// `pixels` must be the first row of its buffer; from a later row the subtraction would not land on
// the header.
UnfilteredCopy::UnfilteredCopy(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel) {
    // The rows belong to an ImageBuffer whose header sits right before them.
    const auto* source = reinterpret_cast<const ImageBuffer*>(pixels - IMAGE_BUFFER_HEADER_SIZE);
    buffer = createImageBufferCopy(width, height, 0x00FF00FF, bytesPerPixel * 8, source, 0, 0, width - 1, height - 1);
}

void remapPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                 const void* param) {
    if (!holdsFourBytePixels(pixels, width, height, bytesPerPixel) || !param) return;
    const auto& map = *static_cast<const PixelMap*>(param);
    // Entries are found by width * y + x, so a map of another size would be read at wrong places.
    if (!map.entries || map.width != width || map.height != height) return;
    // Taken before the first write: if pixels 0 and 1 swap, pixel 1 must still see the old pixel
    // 0.
    const UnfilteredCopy copy(pixels, width, height, bytesPerPixel);
    if (!copy.buffer) return;

    // The product is 64-bit because 50000 x 50000 is already more than an int32_t holds.
    forRowBands(height, int64_t{width} * height, [&](int32_t first, int32_t end) {
        for (int32_t y = first; y < end; ++y) {
            uint32_t* row = pixelRow(pixels, pitch, y);
            const PixelMap::Entry* entry = map.entries + static_cast<ptrdiff_t>(width) * y;
            for (int32_t x = 0; x < width; ++x, ++entry) {
                // One unsigned comparison per axis also rejects negative coordinates.
                if (static_cast<uint32_t>(entry->x) < static_cast<uint32_t>(width) &&
                    static_cast<uint32_t>(entry->y) < static_cast<uint32_t>(height)) {
                    // An entry outside the image, such as x = -1, which turns into 4294967295,
                    // skips this and the target keeps its pixel.
                    row[x] = pixelRow(*copy.buffer, entry->y)[entry->x];
                }
            }
        }
    });
}

void remapPixelsSmooth(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                       const void* param) {
    if (!holdsFourBytePixels(pixels, width, height, bytesPerPixel) || !param) return;
    const auto& map = *static_cast<const SubpixelMap*>(param);
    if (!map.entries || map.width != width || map.height != height) return;
    const UnfilteredCopy copy(pixels, width, height, bytesPerPixel);
    if (!copy.buffer) return;

    const SampledImage unfiltered{copy.buffer->pixels(), copy.buffer->pitch, width, height};
    // The row loop takes plain doubles, two per entry with no padding between them: at width 100,
    // row 3 starts at double 600.
    static_assert(sizeof(SubpixelMap::Entry) == 2 * sizeof(double));
    const auto* points = reinterpret_cast<const double*>(map.entries);
    forRowBands(height, int64_t{width} * height, [&](int32_t first, int32_t end) {
        for (int32_t y = first; y < end; ++y)
            bilinearRowLoops().points(pixelRow(pixels, pitch, y), points + 2 * static_cast<ptrdiff_t>(width) * y, width,
                                      unfiltered);
    });
}

}  // namespace kst
