#pragma once
// Frame-wide pixel work split into bands of rows over a small pool of worker threads.
//
// The pool is started once, on the first frame large enough to pay for it, with as many
// workers as setWorkerCount or KESTRUNE_WORKERS ask for (by default the processor's threads,
// at most 8; 1 keeps all work on the calling thread). A band writes only its own rows and
// computes each of them exactly as the whole loop would, so the bytes are the same with any
// number of workers. Only pixel loops run on the workers: every handler, tween and list of
// the engine stays on the thread that runs the frame loop.

#include <atomic>
#include <cstdint>

namespace kst {

// Work smaller than this many pixels stays on the calling thread: below it, waking the
// workers costs more than they save (measured with bench_speed: a 640 × 480 fade frame
// is faster on one thread, a 1280 × 720 one on four). Tests lower it to split small pictures.
inline constexpr int64_t DEFAULT_WORKER_THRESHOLD = 800000;
inline std::atomic<int64_t> workerThresholdPixels{DEFAULT_WORKER_THRESHOLD};
inline void setWorkerThreshold(int64_t pixels) { workerThresholdPixels.store(pixels, std::memory_order_relaxed); }
inline bool worthSplitting(int64_t pixels) { return pixels >= workerThresholdPixels.load(std::memory_order_relaxed); }

// The number of threads a large job uses, the caller's included.
int32_t workerCount();
// Sets it (1…64; 0 or less: the default); a larger count starts more workers when next used.
void setWorkerCount(int32_t count);

// band(first, end, context) for bands of rows that together cover 0…rows − 1, on the pool
// and the calling thread, returning when every band is done. All on the calling thread,
// as one band, when `pixels` (the work's size) is below the threshold, the
// worker count is 1, or the caller is itself a band.
using RowBand = void (*)(int32_t first, int32_t end, void* context);
void runRowBands(int32_t rows, int64_t pixels, RowBand band, void* context);

// The same with any callable taking (first, end).
template <typename Band>
void forRowBands(int32_t rows, int64_t pixels, Band&& band) {
    if (!worthSplitting(pixels)) {  // most work, and every tiny draw, goes no further
        if (rows > 0) band(0, rows);
        return;
    }
    runRowBands(
        rows, pixels,
        [](int32_t first, int32_t end, void* context) { (*static_cast<Band*>(context))(first, end); },
        const_cast<void*>(static_cast<const void*>(&band)));
}

}  // namespace kst
