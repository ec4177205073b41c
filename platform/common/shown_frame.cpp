#include "platform/common/shown_frame.h"

#include <atomic>
#include <cstring>

#include "platform/common/workers.h"

namespace kst {

namespace {

// Emscripten's C library compares one byte at a time, so the web build compares eight at a
// time; elsewhere the C library's own vector compare is the faster.
bool sameBytes(const uint8_t* a, const uint8_t* b, size_t count) {
#if defined(__EMSCRIPTEN__)
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    for (; i < count; ++i)
        if (a[i] != b[i]) return false;
    return true;
#else
    return std::memcmp(a, b, count) == 0;
#endif
}

}  // namespace

void prepareShownFrame(ShownFrame& shown, int32_t width, int32_t height) {
    shown.rows.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    shown.stale = true;
}

void resetShownFrame(ShownFrame& shown) { shown = ShownFrame{}; }

bool takeFrameToShow(ShownFrame& shown, const ImageBuffer& frame) {
    const size_t rowBytes = static_cast<size_t>(frame.width) * 4;
    std::atomic<bool> changed{false};
    // A large frame is compared in bands of rows on the workers.
    forRowBands(frame.height, int64_t{frame.width} * frame.height / COPY_WORK_SHARE, [&](int32_t first, int32_t end) {
        bool bandChanged = false;
        for (int32_t y = first; y < end; ++y) {
            uint8_t* kept = shown.rows.data() + static_cast<size_t>(y) * rowBytes;
            if (sameBytes(kept, frame.row(y), rowBytes)) continue;
            std::memcpy(kept, frame.row(y), rowBytes);
            bandChanged = true;
        }
        if (bandChanged) changed.store(true, std::memory_order_relaxed);
    });
    const bool show = changed.load() || shown.stale;
    shown.stale = false;
    return show;
}

}  // namespace kst
