// The engine's drawing hot paths beside SDL2's blits and memcpy on the same 640 × 480
// pixels: putImage in the four blending and copying modes, the row loops of each vector
// width, a full-window draw under every blend function (by mode id, and one function call
// per pixel) and a full-size zoom frame of 307,200 tiny draws.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <utility>

#include "imaging_summary.h"
#include "kst/imaging/blend_rows.h"
#include "kst/imaging/draw.h"
#include "platform/pixels/put_rows.h"

namespace {

constexpr int32_t WIDTH = 640;
constexpr int32_t HEIGHT = 480;

// Source pixels: random colours with the alphas spread over 0…255; target opaque random.
struct Pictures {
    kst::Image source{WIDTH, HEIGHT, 0, 32};
    kst::Image target{WIDTH, HEIGHT, 0, 32};
    SDL_Surface* sdlSource = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* sdlTarget = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);

    Pictures() {
        // The fixed seed makes the colours the same in every run. Source and target draw from one
        // sequence in turn, so reordering the two calls below changes both pictures.
        std::mt19937 random(7);
        for (int32_t y = 0; y < HEIGHT; ++y)
            for (int32_t x = 0; x < WIDTH; ++x) {
                // Consecutive pixels step through all 256 alphas, and each alpha occurs 307,200 /
                // 256 = 1,200 times. A row is two and a half cycles long, so row 1 starts at alpha
                // 128.
                const uint32_t alpha = static_cast<uint32_t>(x + y * WIDTH) % 256;
                kst::setPixel(source, {x, y}, alpha << 24 | (random() & 0xFFFFFF));
                kst::setPixel(target, {x, y}, 0xFF000000 | (random() & 0xFFFFFF));
            }
        // Copied row by row because SDL chooses its own pitch, which need not equal that of the
        // engine's buffer.
        for (int32_t y = 0; y < HEIGHT; ++y) {
            std::memcpy(static_cast<uint8_t*>(sdlSource->pixels) + y * sdlSource->pitch, source.buffer->row(y),
                        WIDTH * 4);
            std::memcpy(static_cast<uint8_t*>(sdlTarget->pixels) + y * sdlTarget->pitch, target.buffer->row(y),
                        WIDTH * 4);
        }
    }
};

// Built on first use, which comes while the benchmarks run and so after main has opened the
// window. All benchmarks share the instance, so a target starts with whatever the previous
// benchmark left in it.
Pictures& pictures() {
    static Pictures instance;
    return instance;
}

// Counts pixels as the items, so the library's items per second read as pixels per second. The
// iteration count is 64 bits wide and comes first, which keeps the product from overflowing an
// int.
void setFramePixels(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * WIDTH * HEIGHT); }

void memcpyFrame(benchmark::State& state) {
    Pictures& p = pictures();
    // One block covers the whole frame, row padding included. This relies on source and target
    // having the same pitch, as they are created with the same size and depth.
    const size_t bytes = static_cast<size_t>(p.source.pitch) * HEIGHT;
    for (auto _ : state) {
        std::memcpy(p.target.buffer->pixels(), p.source.buffer->pixels(), bytes);
        benchmark::ClobberMemory();
    }
    setFramePixels(state);
}
// The name given here is the key under which printImagingSummary looks up the time. Renaming a
// benchmark without changing the summary drops its line there.
BENCHMARK(memcpyFrame)->Apply(repeated)->Name("memcpy");

void sdlBlit(benchmark::State& state, SDL_BlendMode mode) {
    Pictures& p = pictures();
    // In SDL the blend mode belongs to the source surface, which the three SdlBlit benchmarks
    // share, so each run has to set its own.
    SDL_SetSurfaceBlendMode(p.sdlSource, mode);
    for (auto _ : state) {
        SDL_BlitSurface(p.sdlSource, nullptr, p.sdlTarget, nullptr);
        benchmark::ClobberMemory();
    }
    setFramePixels(state);
}
BENCHMARK_CAPTURE(sdlBlit, NONE, SDL_BLENDMODE_NONE)->Apply(repeated)->Name("SdlBlit/NONE");
BENCHMARK_CAPTURE(sdlBlit, BLEND, SDL_BLENDMODE_BLEND)->Apply(repeated)->Name("SdlBlit/BLEND");
BENCHMARK_CAPTURE(sdlBlit, ADD, SDL_BLENDMODE_ADD)->Apply(repeated)->Name("SdlBlit/ADD");

void putFrame(benchmark::State& state, int32_t mode, int32_t constantAlpha) {
    Pictures& p = pictures();
    for (auto _ : state) {
        kst::putImage(p.target.buffer, 0, 0, p.source.buffer, 0, 0, WIDTH, HEIGHT, 1, mode, constantAlpha, nullptr,
                      nullptr);
        benchmark::ClobberMemory();
    }
    setFramePixels(state);
}
BENCHMARK_CAPTURE(putFrame, PUT_COPY, kst::PUT_COPY, 255)->Apply(repeated)->Name("PutImage/PUT_COPY");
BENCHMARK_CAPTURE(putFrame, PUT_ALPHA, kst::PUT_ALPHA, 255)->Apply(repeated)->Name("PutImage/PUT_ALPHA");
BENCHMARK_CAPTURE(putFrame, PUT_ADD, kst::PUT_ADD, 255)->Apply(repeated)->Name("PutImage/PUT_ADD");
BENCHMARK_CAPTURE(putFrame, PUT_BLEND, kst::PUT_BLEND, 128)->Apply(repeated)->Name("PutImage/PUT_BLEND");

// Takes the function that returns the loops rather than a loop, so the processor is asked when the
// benchmark runs and not during static registration. A null alpha loop means that this vector
// width cannot be used here.
void alphaRows(benchmark::State& state, kst::BlendingRowLoops (*loops)()) {
    const kst::PutRowLoop loop = loops().alpha;
    if (!loop) {
        state.SkipWithError("not supported by this processor");
        return;
    }
    Pictures& p = pictures();
    for (auto _ : state) {
        // Calls the row loop directly, without the work putImage does around it, so the figures
        // compare the vector widths alone.
        for (int32_t y = 0; y < HEIGHT; ++y)
            loop(reinterpret_cast<uint32_t*>(p.target.buffer->row(y)),
                 reinterpret_cast<const uint32_t*>(p.source.buffer->row(y)), WIDTH, 255);
        benchmark::ClobberMemory();
    }
    setFramePixels(state);
}
BENCHMARK_CAPTURE(alphaRows, scalar, kst::scalarRowLoops)->Apply(repeated)->Name("AlphaRows/scalar");
BENCHMARK_CAPTURE(alphaRows, SSE4, kst::sse4RowLoops)->Apply(repeated)->Name("AlphaRows/SSE4.1");
BENCHMARK_CAPTURE(alphaRows, AVX2, kst::avx2RowLoops)->Apply(repeated)->Name("AlphaRows/AVX2");

// A zoom transition at full size: every pixel of the incoming picture drawn on its own,
// columns outer and rows inner, each as the 1 × 1 source rectangle the transition passes.
void zoomFrame(benchmark::State& state) {
    Pictures& p = pictures();
    for (auto _ : state) {
        for (int32_t i = 0; i < WIDTH; ++i)
            for (int32_t j = 0; j < HEIGHT; ++j) kst::drawOnto(p.source, p.target, i, j, i, j, 1, 1, kst::BLEND_COPY);
        benchmark::ClobberMemory();
    }
    // Each draw covers one pixel, so the item rate is also the number of draws per second.
    setFramePixels(state);
}
BENCHMARK(zoomFrame)->Apply(repeated)->Name("ZoomFrame");

// Indexed by mode id minus BLEND_DESTINATION, so the order must follow the ids and the table must
// reach BLEND_BLUE.
const char* const BLEND_NAMES[] = {
    "DESTINATION", "NORMAL",    "MULTIPLY",       "SCREEN",     "DARKEN",     "LIGHTEN",
    "DIFFERENCE",  "EXCLUSION", "NEGATION",       "INTERPOLATION", "STAMP",   "AVERAGE",
    "OVERLAY",     "HARD_LIGHT", "SOFT_LIGHT",    "COLOR_DODGE", "INVERSE_COLOR_DODGE", "SOFT_DODGE",
    "COLOR_BURN",  "INVERSE_COLOR_BURN", "SOFT_BURN", "REFLECT", "GLOW",      "FREEZE",
    "HEAT",        "ADDITIVE",  "SUBTRACTIVE",    "RED",        "GREEN",      "BLUE",
};

// A full-window draw by mode id: whole rows at a time, as the engine draws.
void blendFunctionFrame(benchmark::State& state) {
    Pictures& p = pictures();
    const int32_t mode = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        kst::drawOnto(p.source, p.target, 0, 0, 0, 0, 0, 0, mode);
        benchmark::ClobberMemory();
    }
    setFramePixels(state);
}

// The same draw one blend-function call per pixel, through BLEND_CUSTOM.
void blendPerPixelFrame(benchmark::State& state) {
    Pictures& p = pictures();
    const int32_t mode = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        // The callback is looked up once per frame, not per pixel, so the lookup hardly weighs in
        // the time.
        kst::drawOnto(p.source, p.target, 0, 0, 0, 0, 0, 0, kst::BLEND_CUSTOM, kst::engineBlendFunction(mode),
                      &p.source.bytesPerPixel);
        benchmark::ClobberMemory();
    }
    setFramePixels(state);
}

void registerBlendFunctions() {
    const std::pair<const char*, void (*)(benchmark::State&)> ways[] = {
        {"BlendFunction/", blendFunctionFrame},
        {"BlendPerPixel/", blendPerPixelFrame},
    };
    // Each mode is registered in both ways under the same suffix, for example BlendFunction/NORMAL
    // and BlendPerPixel/NORMAL, which lets the summary pair them. Arg hands the mode to the
    // benchmark as range(0).
    for (int32_t mode = kst::BLEND_DESTINATION; mode <= kst::BLEND_BLUE; ++mode)
        for (const auto& [prefix, frame] : ways)
            benchmark::RegisterBenchmark((prefix + std::string(BLEND_NAMES[mode - kst::BLEND_DESTINATION])).c_str(),
                                         frame)
                ->Arg(mode)
                ->Apply(repeated);
}

// Finds the choice by comparing function pointers. A width the processor lacks has a null loop and
// so cannot match a chosen one.
const char* chosenRowLoops() {
    const kst::PutRowLoop chosen = kst::fastestRowLoops().alpha;
    if (chosen == kst::avx2RowLoops().alpha) return "AVX2";
    if (chosen == kst::sse4RowLoops().alpha) return "SSE4.1";
    return "scalar";
}

// NORMAL stands for all modes here: if it has a row function, the summary reports the modes as
// drawn by rows.
const char* chosenBlendRows() { return kst::engineBlendRow(kst::BLEND_NORMAL) ? "rows, AVX2" : "per pixel, no AVX2"; }

}  // namespace

int main(int argc, char** argv) {
    kst::openWindow(WIDTH, HEIGHT, 32, 1, 0, 0);
    // These benchmarks must be registered before the run starts; the ones made with the BENCHMARK
    // macros are already registered when main begins.
    registerBlendFunctions();
    benchmark::Initialize(&argc, argv);
    ImagingSummary summary;
    // The summary takes the place of the console reporter and has its times only after this call,
    // so printing must follow it.
    benchmark::RunSpecifiedBenchmarks(&summary);
    printImagingSummary(summary, chosenRowLoops(), chosenBlendRows());
    benchmark::Shutdown();
    return 0;
}
