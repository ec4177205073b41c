// The four kinds' entries in the kind table, and the frame helpers they share.

#include <algorithm>

#include "kst/extra_transitions/extra_transitions.h"
#include "kst/extra_transitions/frame_rows.h"

namespace kst {

namespace extra {

namespace {

struct KindIds {
    int32_t dissolve, iris, pixelate, clockWipe;
};

// Registered on first use, like any game's kinds, so a game that never asks for them keeps
// the ids from 9 for its own.
const KindIds& kindIds() {
    static const KindIds ids = {
        registerTransitionKind({prepareDissolve, stepKindTween, drawDissolve}),
        registerTransitionKind({prepareIris, stepKindTween, drawIris}),
        registerTransitionKind({preparePixelate, stepKindTween, drawPixelate}),
        registerTransitionKind({prepareClockWipe, stepKindTween, drawClockWipe}),
    };
    return ids;
}

bool fourBytePixels(const ImageBuffer* buffer) { return buffer && buffer->bytesPerPixel == 4; }

}  // namespace

void prepareProgress(int32_t easing, float duration) {
    setTweenTo(newKindTween(1, easing), 1);
    startKindTween(duration);
}

double progress() {
    const Tween* tween = transitionTween();
    return tween && tween->values ? tween->values[0] : 0;
}

double clampedProgress() {
    const double p = progress();
    if (!(p > 0)) return 0;
    return p < 1 ? p : 1;
}

bool frameBuffers(Image& target, FrameBuffers& frame) {
    frame.outgoing = outgoingImage().buffer;
    frame.incoming = incomingImage().buffer;
    frame.target = target.buffer ? target.buffer : windowFramebuffer();
    if (!fourBytePixels(frame.outgoing) || !fourBytePixels(frame.incoming) || !fourBytePixels(frame.target))
        return false;
    frame.width = std::min({frame.outgoing->width, frame.incoming->width, frame.target->width});
    frame.height = std::min({frame.outgoing->height, frame.incoming->height, frame.target->height});
    return true;
}

// Written as a select the compiler can vectorise: no branch per pixel.
void drawByOrder(const FrameBuffers& frame, const uint32_t* order, int32_t orderWidth, uint32_t cut) {
    for (int32_t y = 0; y < frame.height; ++y) {
        const uint32_t* out = frame.outgoingRow(y);
        const uint32_t* in = frame.incomingRow(y);
        const uint32_t* rank = order + static_cast<size_t>(y) * orderWidth;
        uint32_t* to = frame.targetRow(y);
        for (int32_t x = 0; x < frame.width; ++x) to[x] = rank[x] < cut ? in[x] : out[x];
    }
}

}  // namespace extra

int32_t dissolveTransition() { return extra::kindIds().dissolve; }
int32_t irisTransition() { return extra::kindIds().iris; }
int32_t pixelateTransition() { return extra::kindIds().pixelate; }
int32_t clockWipeTransition() { return extra::kindIds().clockWipe; }

bool closesInward(int32_t direction) {
    return direction == DIRECTION_LEFT || direction == DIRECTION_UP || direction == DIRECTION_DOWN_LEFT ||
           direction == DIRECTION_UP_LEFT;
}

}  // namespace kst
