// Every image filter on one 640 × 480 picture, in one run so the figures compare side by
// side: the time per call in milliseconds and the rate in Mpixels/s.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "kst/filter/filter.h"
#include "kst/color/color.h"
#include "platform/headless/headless.h"

namespace {

// Times each image filter through Google Benchmark. main opens the window, registers one benchmark
// per row of a case table, and the library then calls runFilter with a copy of that row. Each call
// builds and paints its own picture before the timed loop, so setup stays out of the figures, and
// the loop filters that one picture over and over without repainting it.
constexpr int32_t WIDTH = 640;
constexpr int32_t HEIGHT = 480;

// Smooth gradients with some high-frequency detail, opaque, like a background picture.
void paint(kst::Image& image) {
    for (int32_t y = 0; y < HEIGHT; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.buffer->row(y));
        for (int32_t x = 0; x < WIDTH; ++x) {
            // Keeps five bits, 0 to 31, so the XOR below cannot push a channel past 255 into its
            // neighbour. At x = 3, y = 1: 21 ^ 13 = 24, red is 1 ^ 24 = 25, green 0 ^ 24 = 24,
            // blue 0.
            const uint32_t detail = static_cast<uint32_t>(x * 7 ^ y * 13) & 0x1F;
            row[x] = 0xFF000000u | ((x * 255 / WIDTH) ^ detail) << 16 | ((y * 255 / HEIGHT) ^ detail) << 8 |
                     ((x + y) * 255 / (WIDTH + HEIGHT));
        }
    }
}

struct Case {
    const char* name;
    int32_t kind;
    // Only the pointer is copied with the case, so its target must outlive the runs; null for
    // filters registered without a setting.
    const void* param;
};

void runFilter(benchmark::State& state, Case c) {
    kst::Image image;
    image.buffer = kst::createImageBuffer(WIDTH, HEIGHT, 0, 32, 0);
    if (!image.buffer) {
        state.SkipWithError("no image buffer");
        return;
    }
    image.width = WIDTH;
    image.height = HEIGHT;
    image.bytesPerPixel = image.buffer->bytesPerPixel;
    image.pitch = image.buffer->pitch;
    paint(image);
    // Reseeding on every call gives each run the same random starting point.
    kst::seedRandom(1, 0);
    for (auto _ : state) {
        kst::applyFilter(image, c.kind, c.param);
        // Makes the compiler treat the pixel writes as observed, so it cannot drop them.
        benchmark::ClobberMemory();
    }
    // The library divides this total by elapsed time: 100 iterations are 30.72 million pixels,
    // which over 0.1 s reads 307.2.
    state.counters["Mpixels/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * WIDTH * HEIGHT / 1e6,
                                                     benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
    kst::openWindow(WIDTH, HEIGHT, 32, 1, 0, 0);
    static const int32_t brightness = 40;
    static const int32_t contrast = 30;
    static const kst::Color tint(30, -20, 60, 255);
    static const int32_t flipBoth = kst::FLIP_HORIZONTAL | kst::FLIP_VERTICAL;
    static const kst::ConvolutionKernel sharpen{{0, -1, 0, -1, 5, -1, 0, -1, 0}, 0, 1};
    static const Case cases[] = {
        {"invert", kst::FILTER_INVERT, nullptr},
        {"grayscale", kst::FILTER_GRAYSCALE, nullptr},
        {"brightness", kst::FILTER_BRIGHTNESS, &brightness},
        {"contrast", kst::FILTER_CONTRAST, &contrast},
        {"red_only", kst::FILTER_RED_ONLY, nullptr},
        {"green_only", kst::FILTER_GREEN_ONLY, nullptr},
        {"blue_only", kst::FILTER_BLUE_ONLY, nullptr},
        {"colorize", kst::FILTER_COLORIZE, &tint},
        {"flip", kst::FILTER_FLIP, &flipBoth},
        {"convolve", kst::FILTER_CONVOLVE, &sharpen},
        {"emboss", kst::FILTER_EMBOSS, nullptr},
        {"blur", kst::FILTER_BLUR, nullptr},
        {"wave", kst::FILTER_WAVE, nullptr},
        {"swirl", kst::FILTER_SWIRL, nullptr},
        {"jitter", kst::FILTER_JITTER, nullptr},
        {"tiles", kst::FILTER_TILES, nullptr},
    };
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(c.name, runFilter, c)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
