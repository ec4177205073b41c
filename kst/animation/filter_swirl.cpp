#include <cmath>
#include <cstdint>

#include "kst/animation/filter_routines.h"
#include "kst/color/rounding.h"

namespace kst {

// Each pixel is read from the point turned about the centre by an angle that grows
// linearly with its distance from it.
void swirlPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                 const void* param) {
    const double twist = param ? *static_cast<const double*>(param) : 0.05;
    const double cx = roundHalfEven(width / 2.0);
    const double cy = roundHalfEven(height / 2.0);
    SubpixelMap map(width, height);
    if (!map.entries) return;
    SubpixelMap::Entry* entry = map.entries;
    for (int32_t y = 0; y < height; ++y) {
        const double dy = y - cy;
        for (int32_t x = 0; x < width; ++x, ++entry) {
            const double dx = x - cx;
            const double r = std::sqrt(dx * dx + dy * dy);
            const double angle = r * twist + std::atan2(dy, dx);
            *entry = {cx + r * std::cos(angle), cy + r * std::sin(angle)};
        }
    }
    remapPixelsSmooth(pixels, width, height, bytesPerPixel, pitch, &map);
}

}  // namespace kst
