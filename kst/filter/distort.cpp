#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "kst/filter/routines.h"
#include "kst/math/rounding.h"
#include "kst/math/random_int.h"
#include "platform/common/workers.h"

namespace kst {

void flipPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                const void* param) {
    if (!param) return;
    const int32_t flags = intParam(param, 0);
    PixelMap map(width, height);
    if (!map.entries) return;
    PixelMap::Entry* entry = map.entries;
    for (int32_t y = 0; y < height; ++y) {
        const int32_t sourceY = flags & FLIP_VERTICAL ? height - 1 - y : y;
        for (int32_t x = 0; x < width; ++x, ++entry) {
            *entry = {flags & FLIP_HORIZONTAL ? width - 1 - x : x, sourceY};
        }
    }
    remapPixels(pixels, width, height, bytesPerPixel, pitch, &map);
}

namespace {

int32_t jittered(int32_t position, int32_t offset, int32_t size) {
    const int32_t moved = position + offset;
    return moved >= 0 && moved < size ? moved : position;
}

}  // namespace

// Each pixel is read from a random neighbour at most `spread` pixels away on each axis.
// The draws go column by column, dx before dy, so a seed replays the same picture.
void jitterPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                  const void* param) {
    const int32_t spread = std::abs(shortParam(param, 5));
    PixelMap map(width, height);
    if (!map.entries) return;
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            const int32_t dx = randomInt(-spread, spread);
            const int32_t dy = randomInt(-spread, spread);
            map.entries[x + static_cast<ptrdiff_t>(width) * y] = {jittered(x, dx, width), jittered(y, dy, height)};
        }
    }
    remapPixels(pixels, width, height, bytesPerPixel, pitch, &map);
}

namespace {

// The last map a map filter built, kept with what it was built for: the same size and
// parameter give the same map, so a filter applied again (every frame of an animation, or
// every picture of one size) does not build it again.
struct KeptMap {
    std::unique_ptr<SubpixelMap> map;
    double parameter = 0;

    bool holds(int32_t w, int32_t h, double p) const {
        return map && map->entries && map->width == w && map->height == h && parameter == p;
    }
    bool make(int32_t w, int32_t h, double p) {
        map.reset();
        map.reset(new (std::nothrow) SubpixelMap(w, h));
        parameter = p;
        return map && map->entries;
    }
};

// Each pixel's distance from the centre and its angle about it, which the twist does not change.
struct PolarTable {
    std::vector<double> radius, angle;
    int32_t width = 0, height = 0;

    void make(int32_t w, int32_t h, double cx, double cy) {
        if (width == w && height == h) return;
        const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
        radius.resize(count);
        angle.resize(count);
        forRowBands(h, int64_t{w} * h, [&](int32_t first, int32_t end) {
            for (int32_t y = first; y < end; ++y) {
                const double dy = y - cy;
                for (int32_t x = 0; x < w; ++x) {
                    const double dx = x - cx;
                    const size_t i = static_cast<size_t>(y) * w + x;
                    radius[i] = std::sqrt(dx * dx + dy * dy);
                    angle[i] = std::atan2(dy, dx);
                }
            }
        });
        width = w;
        height = h;
    }
};

}  // namespace

// Each pixel is read from the point turned about the centre by an angle that grows
// linearly with its distance from it.
void swirlPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                 const void* param) {
    const double twist = param ? *static_cast<const double*>(param) : 0.05;
    const double cx = roundHalfEven(width / 2.0);
    const double cy = roundHalfEven(height / 2.0);
    static KeptMap kept;
    static PolarTable polar;
    if (!kept.holds(width, height, twist)) {
        if (!kept.make(width, height, twist)) return;
        polar.make(width, height, cx, cy);
        SubpixelMap::Entry* entries = kept.map->entries;
        forRowBands(height, int64_t{width} * height, [&](int32_t first, int32_t end) {
            for (size_t i = static_cast<size_t>(first) * width; i < static_cast<size_t>(end) * width; ++i) {
                const double r = polar.radius[i];
                const double angle = r * twist + polar.angle[i];
                entries[i] = {cx + r * std::cos(angle), cy + r * std::sin(angle)};
            }
        });
    }
    remapPixelsSmooth(pixels, width, height, bytesPerPixel, pitch, kept.map.get());
}

namespace {

// Inside each run of `size` pixels, every second pixel of a window twice as wide centred
// on the run; positions that would leave the image stay where they are.
int32_t tileSource(int32_t position, int32_t size, int32_t half, int32_t limit) {
    const int32_t source = position + position % size - half;
    return source >= 0 && source < limit ? source : position;
}

}  // namespace

// A tile size of 0 leaves the image as it is rather than dividing by it.
void tilePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                const void* param) {
    const int32_t size = shortParam(param, 10);
    if (size == 0) return;
    const int32_t half = size / 2;
    PixelMap map(width, height);
    if (!map.entries) return;
    PixelMap::Entry* entry = map.entries;
    for (int32_t y = 0; y < height; ++y) {
        const int32_t sourceY = tileSource(y, size, half, height);
        for (int32_t x = 0; x < width; ++x, ++entry) *entry = {tileSource(x, size, half, width), sourceY};
    }
    remapPixels(pixels, width, height, bytesPerPixel, pitch, &map);
}

namespace {

// One full wave every 128 pixels.
constexpr double TWO_PI = 6.283185307179586;

}  // namespace

// Rows shift sideways by a sine of y and columns up and down by a cosine of x; each
// shift is computed once per row or column.
void wavePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                const void* param) {
    const int32_t amplitude = shortParam(param, 10);
    static KeptMap kept;
    if (!kept.holds(width, height, amplitude)) {
        const std::unique_ptr<double[]> columnShift(new (std::nothrow) double[width]);
        if (!columnShift || !kept.make(width, height, amplitude)) return;
        for (int32_t x = 0; x < width; ++x) columnShift[x] = amplitude * std::cos(x * TWO_PI / 128);
        SubpixelMap::Entry* entry = kept.map->entries;
        for (int32_t y = 0; y < height; ++y) {
            const double rowShift = amplitude * std::sin(y * TWO_PI / 128);
            for (int32_t x = 0; x < width; ++x, ++entry) *entry = {x + rowShift, y + columnShift[x]};
        }
    }
    remapPixelsSmooth(pixels, width, height, bytesPerPixel, pitch, kept.map.get());
}

}  // namespace kst
