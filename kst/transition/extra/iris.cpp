// The iris: each row is at most three runs, outside, inside and outside the circle, copied
// whole from one picture or the other.

#include <algorithm>
#include <cmath>

#include "kst/transition/extra/extra_transitions.h"
#include "kst/transition/extra/frame_rows.h"

namespace kst::extra {

namespace {

struct Circle {
    double cx, cy, radiusSquared;
    bool inside(int32_t x, double dySquared) const {
        const double dx = x + 0.5 - cx;
        return dx * dx + dySquared < radiusSquared;
    }
};

// The columns [first, last] of a row whose centres lie inside the circle (first > last:
// none). The square root gives the run; the exact test then settles its two ends.
void insideRun(const Circle& circle, double dySquared, int32_t width, int32_t& first, int32_t& last) {
    const double room = circle.radiusSquared - dySquared;
    first = 0;
    last = -1;
    if (!(room > 0)) return;
    const double half = std::sqrt(room);
    first = std::clamp(static_cast<int32_t>(std::floor(circle.cx - half - 0.5)), 0, width);
    last = std::clamp(static_cast<int32_t>(std::ceil(circle.cx + half - 0.5)), -1, width - 1);
    while (first <= last && !circle.inside(first, dySquared)) ++first;
    while (last >= first && !circle.inside(last, dySquared)) --last;
}

}  // namespace

void prepareIris(int32_t easing, float duration) { prepareProgress(easing, duration); }

void drawIris(Image& target) {
    FrameBuffers frame;
    if (!frameBuffers(target, frame)) return;
    const bool closing = closesInward(transitionDirection());
    const double p = clampedProgress();
    const double cx = frame.incoming->width / 2.0, cy = frame.incoming->height / 2.0;
    const double radius = (closing ? 1 - p : p) * std::sqrt(cx * cx + cy * cy);
    const Circle circle{cx, cy, radius * radius};
    for (int32_t y = 0; y < frame.height; ++y) {
        const uint32_t* inside = closing ? frame.outgoingRow(y) : frame.incomingRow(y);
        const uint32_t* outside = closing ? frame.incomingRow(y) : frame.outgoingRow(y);
        uint32_t* to = frame.targetRow(y);
        const double dy = y + 0.5 - cy;
        int32_t first, last;
        insideRun(circle, dy * dy, frame.width, first, last);
        if (first > last) {
            copyPixels(to, outside, frame.width);
            continue;
        }
        copyPixels(to, outside, first);
        copyPixels(to + first, inside + first, last - first + 1);
        copyPixels(to + last + 1, outside + last + 1, frame.width - last - 1);
    }
}

}  // namespace kst::extra
