#pragma once
// Sprites drawn turned, scaled, mirrored and tinted in one call, and sprite sheets with their
// animations.
//
// The rule: a target pixel is drawn when its centre, mapped back through the inverse of the
// sprite's transform, falls inside the source region. Nearest sampling takes the source
// pixel under that point; smooth sampling interpolates bilinearly between pixel centres and
// weights the edge pixels by how much of them the sprite covers (exact area). The sampled
// pixel, tinted, is drawn with the BlendMode id, as drawOnto draws a pixel.
//
// With angle 0, scale 1, a whole-pixel x − originX and y − originY and no tint, drawSprite
// draws exactly what drawOnto draws; angles of 90, 180 and 270 degrees and whole scales,
// nearest, are exact permutations and repetitions of the source pixels.
//
// Sizes are counts: sourceWidth 16 is 16 columns (drawOnto's far corner is inclusive
// instead). A region reaching outside the image is clipped to it, without moving what is
// left. NaN or infinite numbers, negative sizes and a scale of 0 draw nothing. Images with
// 1- or 2-byte pixels sample nearest and untinted, and draw as drawOnto draws them.

#include <cstdint>
#include <vector>

#include "kst/imaging/draw.h"
#include "kst/imaging/image.h"

namespace kst {

// clang-format off
struct SpriteDraw {
    int32_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;  // region, sizes in pixels (0: whole image)
    double x = 0, y = 0;              // where the origin lands on the target
    double originX = 0, originY = 0;  // in source pixels from the region's top-left: the point placed at x, y, turned about
    double angle = 0;                 // degrees, clockwise on screen
    double scaleX = 1, scaleY = 1;    // a negative scale mirrors
    uint32_t tint = 0xFFFFFFFF;       // 0xAARRGGBB, multiplies each channel, alpha included
    int32_t mode = BLEND_ALPHA;       // the blend mode ids of drawOnto
    bool smooth = false;              // bilinear sampling and anti-aliased edges; false: nearest, hard edges
};
// clang-format on

// Draws the region of `image` onto `target` (an image without a buffer: the window) as `how`
// says. BLEND_CUSTOM has no function to call here and draws nothing.
void drawSprite(const Image& image, Image& target, const SpriteDraw& how);

// An image cut into equal frames, left to right and top to bottom: `margin` pixels around
// the whole sheet, `spacing` pixels between neighbouring frames.
struct SpriteSheet {
    Image image;
    int32_t frameWidth = 0, frameHeight = 0;
    int32_t spacing = 0, margin = 0;
};

// How many whole frames fit across, down, and in all; 0 for a sheet without frames.
int32_t framesAcross(const SpriteSheet& sheet);
int32_t framesDown(const SpriteSheet& sheet);
int32_t frameCount(const SpriteSheet& sheet);
// drawSprite of frame `frame` (0 is the top-left one) with how's region replaced by the
// frame's; a frame number outside 0 … frameCount − 1 draws nothing.
void drawSpriteFrame(const SpriteSheet& sheet, int32_t frame, Image& target, const SpriteDraw& how);

enum AnimationPlayback : int32_t {
    ANIMATION_ONCE = 0,       // to the last frame, and stays there
    ANIMATION_LOOP = 1,       // first to last, again and again
    ANIMATION_PING_PONG = 2,  // first to last and back, the ends shown once per turn
};

// Frame numbers of a sheet, each shown `secondsPerFrame`.
struct SpriteAnimation {
    std::vector<int32_t> frames;
    double secondsPerFrame = 0.1;
    int32_t playback = ANIMATION_LOOP;
};

// The frame number to show `seconds` after the animation began: -1 for one without frames;
// the first frame before it begins, for NaN and for a time per frame that is not above 0.
int32_t animationFrame(const SpriteAnimation& animation, double seconds);

}  // namespace kst
