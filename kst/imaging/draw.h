#pragma once
// Drawing a rectangle of an image onto a buffer, another image or the window under a
// blend mode id: 0…7 use the platform's put modes, 8…37 the engine's blend functions,
// 38 a function the caller passes. Any other id draws nothing.

#include <cstdint>

#include "kst/imaging/blend_modes.h"
#include "kst/imaging/blend_rows.h"
#include "kst/imaging/image.h"

namespace kst {

enum BlendMode : int32_t {
    BLEND_COPY = 0,
    BLEND_INVERT = 1,
    BLEND_TRANSPARENT = 2,
    BLEND_AND = 3,
    BLEND_OR = 4,
    BLEND_XOR = 5,
    BLEND_ALPHA = 6,
    BLEND_ADD = 7,
    BLEND_DESTINATION = 8,
    BLEND_NORMAL = 9,
    BLEND_MULTIPLY = 10,
    BLEND_SCREEN = 11,
    BLEND_DARKEN = 12,
    BLEND_LIGHTEN = 13,
    BLEND_DIFFERENCE = 14,
    BLEND_EXCLUSION = 15,
    BLEND_NEGATION = 16,
    BLEND_INTERPOLATION = 17,
    BLEND_STAMP = 18,
    BLEND_AVERAGE = 19,
    BLEND_OVERLAY = 20,
    BLEND_HARD_LIGHT = 21,
    BLEND_SOFT_LIGHT = 22,
    BLEND_COLOR_DODGE = 23,
    BLEND_INVERSE_COLOR_DODGE = 24,
    BLEND_SOFT_DODGE = 25,
    BLEND_COLOR_BURN = 26,
    BLEND_INVERSE_COLOR_BURN = 27,
    BLEND_SOFT_BURN = 28,
    BLEND_REFLECT = 29,
    BLEND_GLOW = 30,
    BLEND_FREEZE = 31,
    BLEND_HEAT = 32,
    BLEND_ADDITIVE = 33,
    BLEND_SUBTRACTIVE = 34,
    BLEND_RED = 35,
    BLEND_GREEN = 36,
    BLEND_BLUE = 37,
    BLEND_CUSTOM = 38,
};

// An image faded this far is not worth drawing (unless it keeps an alpha copy to be faded
// back from).
inline constexpr uint8_t INVISIBLE_OPACITY = 4;

// The put mode of each of the ids 0…7.
inline constexpr int32_t PUT_MODE_OF_BLEND[] = {PUT_COPY, PUT_INVERT, PUT_TRANSPARENT, PUT_AND,
                                                PUT_OR,   PUT_XOR,    PUT_ALPHA,       PUT_ADD};

// False for an image draw refuses: one without pixels, or with 4-byte pixels, no alpha copy
// and an opacity below INVISIBLE_OPACITY.
inline bool isDrawable(const Image& image) {
    return image.buffer && !(image.bytesPerPixel == 4 && !image.alphaCopy && image.opacity < INVISIBLE_OPACITY);
}

// Draws the source rectangle (sx, sy)…(sx + sw, sy + sh), both corners included and
// clamped into the image, with its top-left pixel at (x, y) on `target` (null: the window).
// sw or sh of 0 or less: the image's width or height. blendFunction and blendParam are
// used only with BLEND_CUSTOM. An image with 4-byte pixels, no alpha copy and an opacity
// below 4 is not drawn.
//
// Defined here so that callers drawing many tiny rectangles with a fixed mode (the zoom
// transitions draw 307,200 a frame) get the checks folded away around their put.
inline void draw(const Image& image, ImageBuffer* target, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t sw,
                 int32_t sh, int32_t mode, BlendFunction blendFunction = nullptr, void* blendParam = nullptr) {
    if (!isDrawable(image)) return;
    if (sw <= 0) sw = image.width;
    if (sh <= 0) sh = image.height;
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (mode >= BLEND_DESTINATION && mode <= BLEND_BLUE) {
        // The engine's own modes blend whole rows, several pixels at a time.
        putImageRows(target, fx, fy, image.buffer, sx, sy, sw, sh, 1, engineBlendFunction(mode), engineBlendRow(mode),
                     const_cast<int32_t*>(&image.bytesPerPixel));
        return;
    }
    int32_t putMode = PUT_CUSTOM;
    if (mode >= BLEND_COPY && mode <= BLEND_ADD)
        putMode = PUT_MODE_OF_BLEND[mode];
    else if (mode != BLEND_CUSTOM)
        return;
    putImage(target, fx, fy, image.buffer, sx, sy, sw, sh, 1, putMode, 255, blendFunction, blendParam);
}

// draw onto targetImage's buffer; a target image without a buffer stands for the window.
inline void drawOnto(const Image& image, Image& targetImage, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t sw,
                     int32_t sh, int32_t mode, BlendFunction blendFunction = nullptr, void* blendParam = nullptr) {
    draw(image, targetImage.buffer, x, y, sx, sy, sw, sh, mode, blendFunction, blendParam);
}

}  // namespace kst
