// A screenful of text in the demo's 28-pixel caption font, drawn the plain way (BLEND_ALPHA,
// white glyphs) and in a colour, side by side: coloured text costs what plain text costs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kst/font/text.h"
#include "platform/headless/headless.h"

namespace {

// Twelve lines of 40 characters, which fill the window.
const std::string& page() {
    static const std::string text = [] {
        std::string lines;
        for (int line = 0; line < 12; ++line)
            lines += "The quick brown fox jumps over 13 lazy dogs\n";
        return lines;
    }();
    return text;
}

struct Scene {
    kst::BitmapFont font;
    kst::Image target;
    Scene() {
        kst::openWindow(640, 480, 32, 1, 0, 0);
        if (kst::loadFontFile(font, KST_DEMO_FONT) == 0) {
            std::fprintf(stderr, "%s: %s\n", KST_DEMO_FONT, kst::fontFailureReason());
            std::exit(1);
        }
        kst::create(target, 640, 480, 0xFF203040, 32);
    }
};

Scene& scene() {
    static Scene instance;
    return instance;
}

void plainText(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        kst::drawFontTextOnImage(s.font, page().c_str(), s.target, 0, 0, kst::BLEND_ALPHA);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(plainText)->Repetitions(5)->Name("Text/plain");

void colouredText(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        kst::drawFontTextColored(s.font, page().c_str(), s.target, 0, 0, 0xE0FFC040);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(colouredText)->Repetitions(5)->Name("Text/coloured");

}  // namespace

BENCHMARK_MAIN();
