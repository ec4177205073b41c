// The example's picture on the headless backend, for its README: a pad plugged in, its left
// stick pushed up and to the right for a while, and the window written as a PNG.
//
//   gamepad-sprite-frame OUT.png

#include <cstdio>
#include <string>

#include "gamepad_sprite.h"
#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"
#include "png_write.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    namespace play = kst::gametest;
    std::string error = "the game ended before the picture";
    kst::headless::reset();
    const play::Outcome outcome = play::run(gamepad_sprite::runGamepadSprite, {
        play::connectGamepad("Picture pad"),
        play::moveGamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X, 0.8f),
        play::moveGamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_Y, -0.45f),
        play::waitSeconds(0.6),
        play::act([&] {
            error.clear();
            frames::writeRgbPng(argv[1], play::windowPixels(), gamepad_sprite::WIDTH, gamepad_sprite::HEIGHT, error);
        }),
    });
    if (!outcome.passed || !error.empty()) {
        std::fprintf(stderr, "%s\n", outcome.passed ? error.c_str() : outcome.failure.c_str());
        return 1;
    }
    return 0;
}
