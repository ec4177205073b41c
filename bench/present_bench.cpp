// One frame shown in an X window, three ways: SDL's default (GL) renderer through a streaming
// texture, SDL's software renderer the same way, and the window's surface with the frame copied
// (1×) or scaled by whole pixels (2×) into it, the surface on a GL texture (SDL's choice on X)
// or the window system's own. Every frame differs from the one before
// by one pixel, as in an animation. Times are per frame shown; the CPU is the whole process's,
// every thread (a software GL driver presents on threads of its own), as a share of one core.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" build/bench/bench_present
//
// (The software renderer on the window system's own images is what the SDL backend chooses
// where GL rasterizes on the CPU.)

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <cstring>
#include <vector>

namespace {

constexpr int FRAME_WIDTH = 640, FRAME_HEIGHT = 480;

struct Frame {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(FRAME_WIDTH * FRAME_HEIGHT, 0xFF2050A0u);
    uint32_t tick = 0;
    void change() { pixels[(tick++ * 7919u) % pixels.size()] ^= 0x00FFFFFFu; }
};

SDL_Window* openWindow(int scale) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    return SDL_CreateWindow("bench_present", 0, 0, FRAME_WIDTH * scale, FRAME_HEIGHT * scale, 0);
}

void presentThroughRenderer(benchmark::State& state, Uint32 flags) {
    const int scale = static_cast<int>(state.range(0));
    SDL_Window* window = openWindow(scale);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, FRAME_WIDTH, FRAME_HEIGHT);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
    Frame frame;
    const SDL_Rect area{0, 0, FRAME_WIDTH * scale, FRAME_HEIGHT * scale};
    for (auto _ : state) {
        frame.change();
        SDL_UpdateTexture(texture, nullptr, frame.pixels.data(), FRAME_WIDTH * 4);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &area);
        SDL_RenderPresent(renderer);
        SDL_PumpEvents();
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

void BM_GlRenderer(benchmark::State& state) { presentThroughRenderer(state, SDL_RENDERER_ACCELERATED); }
void BM_SoftwareRenderer(benchmark::State& state) { presentThroughRenderer(state, SDL_RENDERER_SOFTWARE); }
// The software renderer presents through the window's surface: here the window system's own.
void BM_SoftwareRendererNativeSurface(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    presentThroughRenderer(state, SDL_RENDERER_SOFTWARE);
}

// Rows copied, or each pixel repeated `scale` times across and each row `scale` times down.
void scaleInto(const Frame& frame, SDL_Surface* surface, int scale) {
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        const uint32_t* in = frame.pixels.data() + y * FRAME_WIDTH;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * scale * surface->pitch);
        if (scale == 1) {
            std::memcpy(out, in, FRAME_WIDTH * 4);
            continue;
        }
        for (int x = 0; x < FRAME_WIDTH; ++x)
            for (int i = 0; i < scale; ++i) out[x * scale + i] = in[x];
        for (int i = 1; i < scale; ++i) std::memcpy(reinterpret_cast<uint8_t*>(out) + i * surface->pitch, out, FRAME_WIDTH * scale * 4);
    }
}

// SDL makes a window's surface on a GL texture where it can (hint unset) unless told to use the
// window system's own (X11: shared-memory images), hint "0".
void presentThroughSurface(benchmark::State& state, const char* acceleration) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, acceleration);
    const int scale = static_cast<int>(state.range(0));
    SDL_Window* window = openWindow(scale);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    state.SetLabel(SDL_GetPixelFormatName(surface->format->format));
    Frame frame;
    const SDL_Rect area{0, 0, FRAME_WIDTH * scale, FRAME_HEIGHT * scale};
    for (auto _ : state) {
        frame.change();
        scaleInto(frame, surface, scale);
        SDL_UpdateWindowSurfaceRects(window, &area, 1);
        SDL_PumpEvents();
    }
    SDL_DestroyWindow(window);
}

void BM_WindowSurface(benchmark::State& state) { presentThroughSurface(state, "1"); }
void BM_NativeWindowSurface(benchmark::State& state) { presentThroughSurface(state, "0"); }

}  // namespace

BENCHMARK(BM_GlRenderer)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareRenderer)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareRendererNativeSurface)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowSurface)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeWindowSurface)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

namespace {

// The families run each in a process of its own: a GL driver's threads, and SDL's choice of a
// window's surface, outlive the benchmark that made them and would be counted in the next one.
constexpr const char* FAMILIES[] = {"BM_GlRenderer/", "BM_SoftwareRenderer/", "BM_SoftwareRendererNativeSurface/",
                                    "BM_WindowSurface/", "BM_NativeWindowSurface/"};

int runEachInItsOwnProcess(char* program) {
    for (const char* family : FAMILIES) {
        const std::string filter = std::string("--benchmark_filter=^") + family;
        const pid_t child = fork();
        if (child == 0) {
            execl(program, program, filter.c_str(), "--benchmark_min_time=1", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    }
    return 0;
}

}  // namespace

// Needs a display: without one it says so and does nothing (make bench runs every program).
// Without arguments it runs each family in a process of its own.
int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") || !*std::getenv("DISPLAY")) {
        std::printf("bench_present: DISPLAY is not set; run it under xvfb-run -a\n");
        return 0;
    }
    if (argc == 1) return runEachInItsOwnProcess(argv[0]);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
