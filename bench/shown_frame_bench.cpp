// The changed-frame check (takeFrameToShow: the frame's signature against the one on show), on
// the same frame, against its peers: one copy of the frame, and the check it replaced, which
// compared each row with a kept copy and copied the rows that differed. A frame is either the
// same as the one on show (a still picture) or differs in every row (an animation). Sizes: the
// demo's 640 × 480 and 3840 × 2160.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/common/shown_frame.h"

namespace {

struct Frames {
    kst::ImageBuffer* frame;
    std::vector<uint8_t> kept;  // the copy's destination; the replaced check's frame on show
    explicit Frames(int32_t width, int32_t height)
        : frame(kst::allocateImageBuffer(width, height, 4, width * 4)),
          kept(static_cast<size_t>(width) * height * 4) {
        for (size_t i = 0; i < kept.size(); ++i) frame->pixels()[i] = static_cast<uint8_t>(i * 31);
        std::memcpy(kept.data(), frame->pixels(), kept.size());
    }
    ~Frames() { std::free(frame); }
    // Every row differs from the one on show (alternately one of two frames).
    void change(int64_t tick) {
        for (int32_t y = 0; y < frame->height; ++y) frame->row(y)[(tick % 2) * 4 + 100] ^= 1;
    }
};

// The replaced check: compare each row with the kept copy, copy it when it differs.
bool compareAndCopy(std::vector<uint8_t>& kept, const kst::ImageBuffer& frame) {
    const size_t rowBytes = static_cast<size_t>(frame.width) * 4;
    bool changed = false;
    for (int32_t y = 0; y < frame.height; ++y) {
        uint8_t* row = kept.data() + static_cast<size_t>(y) * rowBytes;
        if (std::memcmp(row, frame.row(y), rowBytes) == 0) continue;
        std::memcpy(row, frame.row(y), rowBytes);
        changed = true;
    }
    return changed;
}

void BM_CompareAndCopy(benchmark::State& state) {
    Frames f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    const bool animate = state.range(2) != 0;
    int64_t tick = 0;
    for (auto _ : state) {
        if (animate) f.change(++tick);
        benchmark::DoNotOptimize(compareAndCopy(f.kept, *f.frame));
    }
}

void BM_Copy(benchmark::State& state) {
    Frames f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        std::memcpy(f.kept.data(), f.frame->pixels(), f.kept.size());
        benchmark::ClobberMemory();
    }
}

void BM_TakeFrameToShow(benchmark::State& state) {
    Frames f(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    const bool animate = state.range(2) != 0;
    kst::ShownFrame shown;
    kst::prepareShownFrame(shown, f.frame->width, f.frame->height);
    kst::takeFrameToShow(shown, *f.frame);
    int64_t tick = 0;
    for (auto _ : state) {
        if (animate) f.change(++tick);
        benchmark::DoNotOptimize(kst::takeFrameToShow(shown, *f.frame));
    }
}

}  // namespace

// (width, height) and for the checks (…, 0 still / 1 every row changed).
BENCHMARK(BM_Copy)->Args({640, 480})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompareAndCopy)
    ->Args({640, 480, 0})
    ->Args({640, 480, 1})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TakeFrameToShow)
    ->Args({640, 480, 0})
    ->Args({640, 480, 1})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
