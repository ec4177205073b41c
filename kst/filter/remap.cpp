#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kst/filter/filter.h"
#include "kst/filter/routines.h"
#include "kst/math/rounding.h"

namespace kst {

template <typename Coordinate>
CoordinateMap<Coordinate>::CoordinateMap(int32_t width, int32_t height) : width(width), height(height) {
    if (width <= 0 || height <= 0) return;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (count > SIZE_MAX / sizeof(Entry)) return;
    entries = static_cast<Entry*>(std::malloc(count * sizeof(Entry)));
}

template struct CoordinateMap<int32_t>;
template struct CoordinateMap<double>;

UnfilteredCopy::UnfilteredCopy(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel) {
    buffer = createImageBuffer(width, height, 0x00FF00FF, bytesPerPixel * 8, 0);
    if (!buffer) return;
    // The rows belong to an ImageBuffer whose header sits right before them.
    const auto* source = reinterpret_cast<const ImageBuffer*>(pixels - IMAGE_BUFFER_HEADER_SIZE);
    putImage(buffer, 0, 0, source, 0, 0, width - 1, height - 1, 1, PUT_COPY, 255, nullptr, nullptr);
}

void remapPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                 const void* param) {
    if (!holdsFourBytePixels(pixels, width, height, bytesPerPixel) || !param) return;
    const auto& map = *static_cast<const PixelMap*>(param);
    if (!map.entries || map.width != width || map.height != height) return;
    const UnfilteredCopy copy(pixels, width, height, bytesPerPixel);
    if (!copy.buffer) return;

    const PixelMap::Entry* entry = map.entries;
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = pixelRow(pixels, pitch, y);
        for (int32_t x = 0; x < width; ++x, ++entry) {
            // One unsigned comparison per axis also rejects negative coordinates.
            if (static_cast<uint32_t>(entry->x) < static_cast<uint32_t>(width) &&
                static_cast<uint32_t>(entry->y) < static_cast<uint32_t>(height)) {
                row[x] = pixelRow(*copy.buffer, entry->y)[entry->x];
            }
        }
    }
}

namespace {

// Two channels per vector (blue and green, red and alpha): the width of an SSE2 register,
// which GCC and Clang map these vectors to.
using Pair = double __attribute__((vector_size(16)));
using BytePair = uint8_t __attribute__((vector_size(2)));

struct Channels {
    Pair low;
    Pair high;
};

Channels unpack(uint32_t pixel) {
    BytePair low;
    BytePair high;
    std::memcpy(&low, &pixel, 2);
    std::memcpy(&high, reinterpret_cast<const uint8_t*>(&pixel) + 2, 2);
    return {__builtin_convertvector(low, Pair), __builtin_convertvector(high, Pair)};
}

Pair mix(Pair a, Pair b, double keep, double take) { return roundHalfEven(a * keep + b * take); }

uint32_t pack(Pair low, Pair high) {
    return static_cast<uint32_t>(low[0]) | static_cast<uint32_t>(low[1]) << 8 | static_cast<uint32_t>(high[0]) << 16 |
           static_cast<uint32_t>(high[1]) << 24;
}

// Each byte is interpolated along x on the two rows, rounded, then along y and rounded again.
uint32_t bilinearSample(const uint32_t* top, const uint32_t* bottom, int32_t x0, double tx, double ty) {
    const double sx = 1 - tx;
    const double sy = 1 - ty;
    const Channels c00 = unpack(top[x0]);
    const Channels c10 = unpack(top[x0 + 1]);
    const Channels c01 = unpack(bottom[x0]);
    const Channels c11 = unpack(bottom[x0 + 1]);
    const Pair low = mix(mix(c00.low, c10.low, sx, tx), mix(c01.low, c11.low, sx, tx), sy, ty);
    const Pair high = mix(mix(c00.high, c10.high, sx, tx), mix(c01.high, c11.high, sx, tx), sy, ty);
    return pack(low, high);
}

}  // namespace

void remapPixelsSmooth(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                       const void* param) {
    if (!holdsFourBytePixels(pixels, width, height, bytesPerPixel) || !param) return;
    const auto& map = *static_cast<const SubpixelMap*>(param);
    if (!map.entries || map.width != width || map.height != height) return;
    const UnfilteredCopy copy(pixels, width, height, bytesPerPixel);
    if (!copy.buffer) return;

    // floor(s) ≥ 0 and floor(s) + 1 < size hold exactly when 0 ≤ s < size − 1; NaN fails both.
    const double xLimit = width - 1;
    const double yLimit = height - 1;
    const SubpixelMap::Entry* entry = map.entries;
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = pixelRow(pixels, pitch, y);
        for (int32_t x = 0; x < width; ++x, ++entry) {
            const double sx = entry->x;
            const double sy = entry->y;
            if (!(sx >= 0 && sx < xLimit && sy >= 0 && sy < yLimit)) continue;
            const auto x0 = static_cast<int32_t>(sx);
            const auto y0 = static_cast<int32_t>(sy);
            row[x] = bilinearSample(pixelRow(*copy.buffer, y0), pixelRow(*copy.buffer, y0 + 1), x0, sx - x0, sy - y0);
        }
    }
}

}  // namespace kst
