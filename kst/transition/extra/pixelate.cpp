// The pixelate: one row of block colours is worked out per row of blocks and copied to every
// pixel row of it.

#include <algorithm>
#include <cmath>

#include "kst/transition/extra/extra_transitions.h"
#include "kst/transition/extra/frame_rows.h"

namespace kst {

int32_t pixelateBlockSize(double progress, int32_t width, int32_t height) {
    const int32_t largest = std::max(1, std::min(width, height) / 12);
    double rise = 1 - std::fabs(2 * progress - 1);  // 0 at both ends, 1 halfway
    if (!(rise > 0)) rise = 0;
    return 1 + static_cast<int32_t>(std::nearbyint(rise * (largest - 1)));
}

namespace extra {

namespace {

// Rows [top, top + size) of `from`, as blocks of size × size from the left edge, each the
// colour of its centre pixel (clamped into the picture).
void drawBlockRow(const FrameBuffers& frame, const ImageBuffer& from, int32_t top, int32_t size) {
    const int32_t bottom = std::min(top + size, frame.height);
    const int32_t centreY = std::min(top + size / 2, from.height - 1);
    const auto* source = reinterpret_cast<const uint32_t*>(from.row(centreY));
    uint32_t* first = frame.targetRow(top);
    for (int32_t left = 0; left < frame.width; left += size) {
        const uint32_t colour = source[std::min(left + size / 2, from.width - 1)];
        std::fill(first + left, first + std::min(left + size, frame.width), colour);
    }
    for (int32_t y = top + 1; y < bottom; ++y) copyPixels(frame.targetRow(y), first, frame.width);
}

}  // namespace

void preparePixelate(int32_t easing, float duration) { prepareProgress(easing, duration); }

// The outgoing picture up to halfway, the incoming one from there.
void drawPixelate(Image& target) {
    FrameBuffers frame;
    if (!frameBuffers(target, frame)) return;
    const double p = progress();
    const ImageBuffer& from = p < 0.5 ? *frame.outgoing : *frame.incoming;
    const int32_t size = pixelateBlockSize(p, from.width, from.height);
    for (int32_t top = 0; top < frame.height; top += size) drawBlockRow(frame, from, top, size);
}

}  // namespace extra

}  // namespace kst
