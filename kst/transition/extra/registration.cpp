// The four kinds' entries in the kind table, and the frame helpers they share.

#include <algorithm>
#include <cstring>

#include "kst/transition/extra/extra_transitions.h"
#include "kst/transition/extra/frame_rows.h"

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

namespace {

// Four pixels at a time (one 128-bit register on every target), without a branch: the dissolve's order is random, so a branch per
// pixel would be mispredicted half the time. Places and the cut (at most 65,536) compare as
// signed lanes, which every vector instruction set has.
using Places = uint16_t __attribute__((vector_size(8)));
using Lanes = int32_t __attribute__((vector_size(16)));
using Pixels = uint32_t __attribute__((vector_size(16)));
constexpr int32_t LANES = 4;

void selectRow(uint32_t* to, const uint32_t* out, const uint32_t* in, const uint16_t* order, int32_t width,
               uint32_t cut) {
    int32_t x = 0;
    const Lanes cuts = Lanes{} + static_cast<int32_t>(cut);
    for (; x + LANES <= width; x += LANES) {
        Places places;
        Pixels outgoing, incoming;
        std::memcpy(&places, order + x, sizeof places);
        std::memcpy(&outgoing, out + x, sizeof outgoing);
        std::memcpy(&incoming, in + x, sizeof incoming);
        const auto taken = (Pixels)(__builtin_convertvector(places, Lanes) < cuts);
        const Pixels mixed = (incoming & taken) | (outgoing & ~taken);
        std::memcpy(to + x, &mixed, sizeof mixed);
    }
    for (; x < width; ++x) to[x] = order[x] < cut ? in[x] : out[x];
}

}  // namespace

void drawByOrder(const FrameBuffers& frame, const uint16_t* order, int32_t orderWidth, uint32_t cut) {
    for (int32_t y = 0; y < frame.height; ++y)
        selectRow(frame.targetRow(y), frame.outgoingRow(y), frame.incomingRow(y),
                  order + static_cast<size_t>(y) * orderWidth, frame.width, cut);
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
