// The dissolve and the clock wipe: both give every pixel a place in an order of at most
// 65,536 steps once, when they are prepared, and each frame takes the incoming picture's
// pixel wherever that place comes before the progress. The order is kept for the next
// transition of the same size.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kst/transition/extra/extra_transitions.h"
#include "kst/transition/extra/frame_rows.h"
#include "platform/common/workers.h"

namespace kst::extra {

namespace {

struct PixelOrder {
    std::vector<uint16_t> places;  // one per pixel, row by row
    int32_t width = -1, height = -1, variant = -1;
    uint32_t steps = 0;  // the cut that takes every pixel

    bool fits(int32_t w, int32_t h, int32_t v) const { return width == w && height == h && variant == v; }
    void resize(int32_t w, int32_t h, int32_t v) {
        width = w;
        height = h;
        variant = v;
        places.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    }
};

// A fixed generator, not the engine's seeded one: the order must be the same in every run.
uint64_t nextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

PixelOrder& dissolveOrder() {
    static PixelOrder order;
    return order;
}

constexpr uint32_t MOST_STEPS = 65536;

// The mix of the generator's n-th draw from `seed` (n from 1): the state only ever grows by
// the same constant, so any draw can be made without the ones before it.
uint64_t drawNumber(uint64_t seed, uint64_t n) {
    uint64_t state = seed + (n - 1) * 0x9E3779B97F4A7C15ull;
    return nextRandom(state);
}

// Pixel i's rank is entry i of a shuffled 0…N − 1 (Fisher and Yates, from the end). Up to
// 65,536 pixels each is a step of its own; more share the steps, ⌈N / 65,536⌉ at most in one.
// The swaps must go in order, but their partners depend only on the draws, so the partners
// are drawn first, on the workers, and each swap fetches the partner a few swaps ahead: the
// same order, without waiting on a division and a cache miss per pixel.
void makeDissolveOrder(int32_t width, int32_t height) {
    PixelOrder& order = dissolveOrder();
    if (order.fits(width, height, 0)) return;
    order.resize(width, height, 0);
    const auto count = static_cast<uint32_t>(order.places.size());
    std::vector<uint32_t> ranks(count), partners(count);
    const uint64_t seed = 0x4B455354u;
    const auto all = static_cast<int32_t>(std::min<uint64_t>(count, INT32_MAX));
    forRowBands(all, int64_t{all} * 4, [&](int32_t first, int32_t end) {
        for (auto i = static_cast<uint32_t>(first); i < static_cast<uint32_t>(end); ++i) {
            ranks[i] = i;
            // The swap at position i (i ≥ 1) is draw number count − i.
            if (i >= 1) partners[i] = static_cast<uint32_t>(drawNumber(seed, count - i) % (i + 1));
        }
    });
    constexpr uint32_t AHEAD = 32;
    for (uint32_t i = count; i > 1; --i) {
        if (i > AHEAD + 1) __builtin_prefetch(&ranks[partners[i - 1 - AHEAD]], 1);
        std::swap(ranks[i - 1], ranks[partners[i - 1]]);
    }
    order.steps = std::min(count, MOST_STEPS);
    forRowBands(all, all, [&](int32_t first, int32_t end) {
        for (auto i = static_cast<uint32_t>(first); i < static_cast<uint32_t>(end); ++i)
            order.places[i] = static_cast<uint16_t>(static_cast<uint64_t>(ranks[i]) * order.steps / count);
    });
}

PixelOrder& clockOrder() {
    static PixelOrder order;
    return order;
}

// Pixel centre's angle from 12 o'clock, clockwise (or anticlockwise), in 2^-16 turns.
void makeClockOrder(int32_t width, int32_t height, bool anticlockwise) {
    PixelOrder& order = clockOrder();
    if (order.fits(width, height, anticlockwise ? 1 : 0)) return;
    order.resize(width, height, anticlockwise ? 1 : 0);
    const double cx = width / 2.0, cy = height / 2.0;
    // Each row on its own, on the workers for a large window: an arc tangent per pixel.
    forRowBands(height, int64_t{width} * height * 4, [&](int32_t first, int32_t end) {
        for (int32_t y = first; y < end; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const double right = (x + 0.5 - cx) * (anticlockwise ? -1 : 1), up = cy - (y + 0.5);
                double turns = std::atan2(right, up) / (2 * std::numbers::pi);
                if (turns < 0) turns += 1;
                const auto place = std::min(static_cast<uint32_t>(turns * MOST_STEPS), MOST_STEPS - 1);
                order.places[static_cast<size_t>(y) * width + x] = static_cast<uint16_t>(place);
            }
    });
    order.steps = MOST_STEPS;
}

void drawInOrder(Image& target, const PixelOrder& order) {
    FrameBuffers frame;
    if (!frameBuffers(target, frame) || order.places.empty()) return;
    frame.width = std::min(frame.width, order.width);
    frame.height = std::min(frame.height, order.height);
    const auto cut = static_cast<uint32_t>(std::nearbyint(clampedProgress() * order.steps));
    drawByOrder(frame, order.places.data(), order.width, cut);
}

}  // namespace

void prepareDissolve(int32_t easing, float duration) {
    const Image& incoming = incomingImage();
    makeDissolveOrder(incoming.width, incoming.height);
    prepareProgress(easing, duration);
}

void drawDissolve(Image& target) { drawInOrder(target, dissolveOrder()); }

void prepareClockWipe(int32_t easing, float duration) {
    const Image& incoming = incomingImage();
    makeClockOrder(incoming.width, incoming.height, closesInward(transitionDirection()));
    prepareProgress(easing, duration);
}

void drawClockWipe(Image& target) { drawInOrder(target, clockOrder()); }

}  // namespace kst::extra
