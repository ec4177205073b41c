#pragma once
// A sprite steered by the first gamepad's left stick (or its d-pad, or the arrow keys) around
// the window; the south button (A on a common pad) makes it flash and the pad rumble. A
// marker in the corner shows where the stick is, grey while no pad is plugged in.

#include <cstdint>

namespace gamepad_sprite {

inline constexpr int32_t WIDTH = 640;
inline constexpr int32_t HEIGHT = 480;
inline constexpr int32_t SPRITE_SIZE = 48;
inline constexpr double SPEED = 240;  // pixels a second at the stick's full travel

struct Sprite {
    double x = (WIDTH - SPRITE_SIZE) / 2.0;  // top-left corner
    double y = (HEIGHT - SPRITE_SIZE) / 2.0;
    double flash = 0;  // seconds of flashing left
};

Sprite& sprite();

// What the example's main does: attaches the screen and starts the engine; returns when the
// window is closed or Escape pressed.
void runGamepadSprite();

}  // namespace gamepad_sprite
