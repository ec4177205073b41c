#include <cstdint>
#include <cstdlib>

#include "kst/animation/filter_routines.h"
#include "kst/math/random_int.h"

namespace kst {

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

}  // namespace kst
