// The example's picture on the headless backend, for its README: the scene at a given
// moment, written as a PNG.
//
//   sprites-and-shapes-frame OUT.png [SECONDS] [WIDTH HEIGHT]   (default 1.25 s, 640 × 480)

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "png_write.h"
#include "scene.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: %s OUT.png [SECONDS] [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const double seconds = argc >= 3 ? std::atof(argv[2]) : 1.25;
    const int32_t width = argc == 5 ? std::atoi(argv[3]) : 640, height = argc == 5 ? std::atoi(argv[4]) : 480;
    kst::headless::reset();
    kst::openWindow(width, height, 32, 1, 0, 0);
    if (!kst::windowFramebuffer()) {
        std::fprintf(stderr, "cannot open a %d x %d window\n", width, height);
        return 1;
    }
    example::SceneSprites sprites;
    example::makeSprites(sprites);
    kst::Image window;
    example::drawScene(sprites, window, width, height, seconds);
    std::vector<uint32_t> pixels;
    kst::Image shown(kst::windowFramebuffer(), 0, 0, 0, 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) pixels.push_back(kst::getPixel(shown, {x, y}));
    std::string error;
    if (!frames::writeRgbPng(argv[1], pixels, width, height, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
