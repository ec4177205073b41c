#pragma once
// The example's picture at a moment: everything it draws, laid out over the target's size.

#include "kst/draw2d/sprite.h"

namespace example {

// The sprites the scene draws, made once the window is open: a ship and a sheet of eight
// frames of a coin turning.
struct SceneSprites {
    kst::Image ship;
    kst::SpriteSheet coin;
    kst::SpriteAnimation spin;
};
void makeSprites(SceneSprites& sprites);

// Draws the scene `seconds` into it onto `target` (an image without a buffer: the window)
// of width × height pixels.
void drawScene(const SceneSprites& sprites, kst::Image& target, int32_t width, int32_t height, double seconds);

}  // namespace example
