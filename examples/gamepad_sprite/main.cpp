// A sprite steered with a gamepad's left stick: see README.md.

#include "gamepad_sprite.h"

int main() {
    gamepad_sprite::runGamepadSprite();
    return 0;
}
