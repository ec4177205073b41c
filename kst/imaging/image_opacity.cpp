#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kst/imaging/image.h"

namespace kst {

namespace {

// Opacity changes below this level scale as if they were at it, so an image faded out
// completely keeps enough alpha to be faded back in.
constexpr int32_t LOWEST_OPACITY_LEVEL = 25;
// Alphas this low are left alone by relative changes: they are edge pixels that would
// otherwise round away or grow out of nothing.
constexpr uint8_t UNSCALED_ALPHA_LIMIT = 5;

uint8_t* alphaByte(Image& image, int32_t x, int32_t y) {
    return image.buffer->row(y) + static_cast<ptrdiff_t>(x) * 4 + 3;
}

// alpha × factor in double precision, ties to even; a product past 255 stores 255.
uint8_t scaledAlpha(uint8_t alpha, float factor) {
    const double scaled = std::nearbyint(static_cast<double>(alpha) * static_cast<double>(factor));
    return static_cast<uint8_t>(std::min(scaled, 255.0));
}

void scaleFromAlphaCopy(Image& image, float factor) {
    for (int32_t x = 0; x < image.width; ++x)
        for (int32_t y = 0; y < image.height; ++y)
            *alphaByte(image, x, y) = scaledAlpha(image.alphaCopy[static_cast<size_t>(x) * image.height + y], factor);
}

void scaleCurrentAlphas(Image& image, float factor) {
    for (int32_t x = 0; x < image.width; ++x)
        for (int32_t y = 0; y < image.height; ++y) {
            uint8_t* alpha = alphaByte(image, x, y);
            if (*alpha > UNSCALED_ALPHA_LIMIT) *alpha = scaledAlpha(*alpha, factor);
        }
}

}  // namespace

void setOpacity(Image& image, int32_t opacity) {
    if (!image.buffer) return;
    opacity = std::clamp(opacity, 0, 255);
    if (image.bytesPerPixel == 4) {
        if (image.alphaCopy) {
            scaleFromAlphaCopy(image, static_cast<float>(opacity / 255.0));
        } else {
            const int32_t newLevel = std::max(opacity, LOWEST_OPACITY_LEVEL);
            const int32_t oldLevel = std::max<int32_t>(image.opacity, LOWEST_OPACITY_LEVEL);
            scaleCurrentAlphas(image, static_cast<float>((newLevel / 255.0) / (oldLevel / 255.0)));
        }
    }
    image.opacity = static_cast<uint8_t>(opacity);
}

uint8_t getOpacity(const Image& image) { return image.opacity; }

void makeAlphaCopy(Image& image) {
    if (!image.buffer || image.bytesPerPixel != 4) return;
    std::free(image.alphaCopy);
    image.alphaCopy = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(image.width) * image.height, 1));
    if (!image.alphaCopy) return;
    for (int32_t x = 0; x < image.width; ++x)
        for (int32_t y = 0; y < image.height; ++y)
            image.alphaCopy[static_cast<size_t>(x) * image.height + y] = *alphaByte(image, x, y);
}

}  // namespace kst
