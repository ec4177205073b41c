#pragma once
// Frame-wide pixel work split into bands of rows over a small pool of worker threads.
//
// The pool is started once, on the first frame large enough to pay for it, with as many
// workers as workerCount (platform.h) says; a larger count starts more when next used. A
// band writes only its own rows and computes each of them exactly as the whole loop would,
// so the bytes are the same with any number of workers. Only pixel loops run on the workers: every handler, tween and list of
// the engine stays on the thread that runs the frame loop.

#include <atomic>
#include <cstdint>

#include "platform/platform.h"

namespace kst {

// Work smaller than this stays on the calling thread: below it, waking the workers costs
// more than they save. Work is counted in blended pixels; a plain copy or compare of a pixel
// counts half (COPY_WORK_SHARE). Measured in wall time with bench_transition and bench_speed
// on a shared 15-core machine: 640 x 480 frames were slower split (interleaved columns
// 229 us on 8 workers against 106 us on one, zoom in 148 against 119), 1920 x 1080 ones
// faster (a fade 1.46 ms on one thread, 460 us on four; a copy 461 us, 193 us on two).
// Tests lower the threshold to split small pictures.
inline constexpr int64_t DEFAULT_WORKER_THRESHOLD = 800000;
inline constexpr int64_t COPY_WORK_SHARE = 2;
inline std::atomic<int64_t> workerThresholdPixels{DEFAULT_WORKER_THRESHOLD};
inline void setWorkerThreshold(int64_t pixels) { workerThresholdPixels.store(pixels, std::memory_order_relaxed); }
inline bool worthSplitting(int64_t pixels) { return pixels >= workerThresholdPixels.load(std::memory_order_relaxed); }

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
