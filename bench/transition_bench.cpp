// One 640 × 480 frame of each transition kind halfway through its transition, drawn onto the
// window; the zooms also in their reference form, one draw call per covered pixel. Each
// frame's time is printed beside one full-window PUT_COPY. Targets: every kind under 1 ms
// a frame and within 3 full-window copies (the zooms' one-draw-per-pixel form aside), the
// extra kinds (dissolve, iris, pixelate, clock wipe) included.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "demo/transition_names.h"
#include "fastest_times.h"
#include "kst/transition/kinds/transition_internal.h"
#include "kst/engine/engine.h"
#include "kst/transition/extra/extra_transitions.h"
#include "kst/imaging/draw.h"
#include "platform/headless/headless.h"

namespace {

constexpr int32_t WIDTH = 640, HEIGHT = 480;

constexpr auto repeated = repeatedInWallTime;

void fillWithNoise(kst::Image& image, uint32_t seed) {
    kst::create(image, WIDTH, HEIGHT, 0xFF000000, 32);
    std::mt19937 noise(seed);
    for (int32_t y = 0; y < HEIGHT; ++y) {
        // Writing whole uint32_t pixels relies on the depth of 32 given to create. The mask keeps
        // 24 random bits and the alpha is set to 0xFF, so every pixel is opaque; the fixed seed
        // repeats the same picture in each run.
        auto* row = reinterpret_cast<uint32_t*>(image.buffer->row(y));
        for (int32_t x = 0; x < WIDTH; ++x) row[x] = 0xFF000000u | (noise() & 0xFFFFFF);
    }
}

void openOnce() {
    // Google Benchmark calls each benchmark function several times, so the flag keeps later calls
    // from resetting the backend and rebuilding the pictures.
    static bool opened = false;
    if (opened) return;
    opened = true;
    kst::headless::reset();
    kst::openWindow(WIDTH, HEIGHT, 32, 1, 0, 0);
    kst::engineState().windowWidth = WIDTH;
    kst::engineState().windowHeight = HEIGHT;
    fillWithNoise(kst::outgoingImage(), 1);
    fillWithNoise(kst::incomingImage(), 2);
    kst::dissolveTransition();  // the extra kinds take ids 9…12
}

// Begins `kind` on a linear curve over 2 seconds and advances its tween to 1 second.
void halfway(int32_t kind) {
    openOnce();
    kst::headless::setClock(0);
    kst::beginTransition(kind, kst::DIRECTION_DOWN_RIGHT, kst::EASE_LINEAR, 2.0f);
    // The tween was begun with the clock at 0, so moving it to 1.0 leaves 1.0 of 2.0 seconds
    // elapsed, which a linear curve turns into half the way.
    kst::headless::setClock(1.0);
    kst::Event event{};
    // The tween is advanced just this once. The timed loops draw without updating it, so their
    // iterations all repeat the same frame.
    kst::updateActiveTweens(0, -1, event);
}

void fullWindowCopy(benchmark::State& state) {
    openOnce();
    kst::Image window;
    for (auto _ : state) {
        kst::drawOnto(kst::incomingImage(), window, 0, 0, 0, 0, 0, 0, kst::BLEND_COPY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fullWindowCopy)->Apply(repeated)->Name("Copy");

void kindFrame(benchmark::State& state) {
    const auto kind = static_cast<int32_t>(state.range(0));
    // Everything before the loop over state is untimed, so the cost of beginning the transition
    // stays out of the figure.
    halfway(kind);
    kst::Image window;
    for (auto _ : state) {
        kst::drawRunningTransition(window);
        benchmark::ClobberMemory();
    }
    // The function runs again for further repetitions and kinds, and each of those begins its own
    // transition.
    kst::abandonRunningTransition();
}
BENCHMARK(kindFrame)->DenseRange(1, 12)->Apply(repeated)->Name("Kind");

// The zoom frame with its scaled picture drawn one draw call per covered pixel.
void referenceZoomFrame(benchmark::State& state) {
    const auto kind = static_cast<int32_t>(state.range(0));
    halfway(kind);
    // Zooming in scales the incoming picture over a still outgoing one; zooming out scales the
    // outgoing picture over a still incoming one.
    const kst::Image& still = kind == kst::TRANSITION_ZOOM_IN ? kst::outgoingImage() : kst::incomingImage();
    const kst::Image& scaled = kind == kst::TRANSITION_ZOOM_IN ? kst::incomingImage() : kst::outgoingImage();
    // The four animated values place the scaled picture. They are read from the tween that
    // halfway() advanced, so this must come after it and before the transition is abandoned.
    const double* v = kst::transitionTween()->values;
    kst::Image window;
    for (auto _ : state) {
        kst::drawOnto(still, window, 0, 0, 0, 0, 0, 0, kst::BLEND_ALPHA);
        kst::drawScaledPixelByPixel(scaled, window, v[0], v[1], v[2], v[3]);
        benchmark::ClobberMemory();
    }
    kst::abandonRunningTransition();
}
// Only the two zooms are registered, as the function treats any kind other than zoom in as zoom
// out.
BENCHMARK(referenceZoomFrame)->Arg(5)->Arg(6)->Apply(repeated)->Name("ReferenceZoom");

// The kind's name by its id (1: the fade).
const char* kindName(int32_t kind) { return demo::TRANSITION_NAMES[kind - 1]; }

void printSummary(const FastestTimes& times) {
    const double copy = times.seconds("Copy");
    const char* workers = std::getenv("KESTRUNE_WORKERS");
    std::printf("\nTransition frames, 640 x 480, halfway, wall time, fastest of 7 repetitions, workers: %s\n",
                workers && *workers ? workers : "default");
    std::printf("  %-36s %8.3f ms\n", "full-window PUT_COPY", copy * 1e3);
    std::printf("  %-36s %8s    %s\n", "kind", "frame", "x copy   (targets: < 1 ms, <= 3 x)");
    for (int32_t kind = 1; kind <= 12; ++kind) {
        const double frame = times.seconds("Kind/" + std::to_string(kind));
        std::printf("  %-2d %-33s %8.3f ms %6.1f x%s\n", kind, kindName(kind), frame * 1e3, frame / copy,
                    frame < 1e-3 && frame <= 3 * copy ? "" : "   MISSED");
    }
    for (int32_t kind : {5, 6}) {
        const double reference = times.seconds("ReferenceZoom/" + std::to_string(kind));
        const double fast = times.seconds("Kind/" + std::to_string(kind));
        std::printf("  %d %-34s %8.3f ms %6.1f x   (fast form %.1f x faster)\n", kind,
                    (std::string(kindName(kind)) + ", one draw per pixel").c_str(), reference * 1e3,
                    reference / copy, reference / fast);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FastestTimes times;
    // The reporter gathers its times during this call, so the summary can be printed only after it
    // returns.
    benchmark::RunSpecifiedBenchmarks(&times);
    printSummary(times);
    benchmark::Shutdown();
    return 0;
}
