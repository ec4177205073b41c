/*
 * Draws an image rectangle by turning a blend id into the arguments of a single putImage call.
 * Unsuitable images are turned away first, then sizes of 0 or less become the image's own, then
 * the id picks a platform put mode, an engine function or the caller's function. drawOnto only
 * supplies another image's buffer as the target.
 */
#include "kst/imaging/draw.h"

#include "kst/imaging/blend_modes.h"

namespace kst {

namespace {

// An image faded this far is not worth drawing (unless it keeps an alpha copy to be faded
// back from).
constexpr uint8_t INVISIBLE_OPACITY = 4;

// Indexed directly by blend id, so the order must follow ids 0 to 7: id 6 gives PUT_ALPHA.
constexpr int32_t PUT_MODE_OF_BLEND[] = {PUT_COPY, PUT_INVERT, PUT_TRANSPARENT, PUT_AND,
                                         PUT_OR,   PUT_XOR,    PUT_ALPHA,       PUT_ADD};

}  // namespace

void draw(const Image& image, ImageBuffer* target, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t sw,
          int32_t sh, int32_t mode, BlendFunction blendFunction, void* blendParam) {
    if (!image.buffer) return;
    if (image.bytesPerPixel == 4 && !image.alphaCopy && image.opacity < INVISIBLE_OPACITY) return;
    if (sw <= 0) sw = image.width;
    if (sh <= 0) sh = image.height;
    int32_t putMode = PUT_CUSTOM;
    if (mode >= BLEND_COPY && mode <= BLEND_ADD) {
        putMode = PUT_MODE_OF_BLEND[mode];
    } else if (mode >= BLEND_DESTINATION && mode <= BLEND_BLUE) {
        blendFunction = engineBlendFunction(mode);
        // The caller's function and parameter are both replaced here; the cast is needed because
        // the parameter is a non-const void pointer.
        blendParam = const_cast<int32_t*>(&image.bytesPerPixel);
    } else if (mode != BLEND_CUSTOM) {
        return;
    }
    putImage(target, static_cast<float>(x), static_cast<float>(y), image.buffer, sx, sy, sw, sh, 1, putMode, 255,
             blendFunction, blendParam);
}

void drawOnto(const Image& image, Image& targetImage, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t sw,
              int32_t sh, int32_t mode, BlendFunction blendFunction, void* blendParam) {
    draw(image, targetImage.buffer, x, y, sx, sy, sw, sh, mode, blendFunction, blendParam);
}

}  // namespace kst
