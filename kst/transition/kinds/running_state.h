#pragma once
// Inside the transitions: the running transition's state, each kind's operations and the
// helpers they share.

#include <cstdint>
#include <memory>

#include "kst/transition/kinds/transition_internal.h"
#include "kst/imaging/draw.h"
#include "kst/math/rounding.h"

namespace kst::transition {

struct RunningTransition {
    std::unique_ptr<Tween> tween;  // the running kind's tween, destroyed when the kind ends
    int32_t direction = 0;
    int32_t stripCount = 0;
    const TransitionOperations* operations = nullptr;  // null: none running
    // Counts the transitions begun and abandoned, so a step can tell that the one it stepped
    // was replaced meanwhile (its kind's step switched screens).
    uint32_t generation = 0;
};

RunningTransition& running();

// The running tween's current values (value i at index i − 1), null when none runs.
const double* kindValues();

// [v]: to the nearest integer, halves to even. Values no buffer position can take (NaN
// included) become INT32_MIN, which every draw rejects.
inline int32_t nearestPixel(double value) {
    if (!(value > -2147483647.5 && value < 2147483647.5)) return INT32_MIN;
    return static_cast<int32_t>(roundHalfEven(value));
}

inline void copyAt(const Image& image, Image& target, int32_t x, int32_t y) {
    drawOnto(image, target, x, y, 0, 0, 0, 0, BLEND_COPY);
}

inline void alphaDrawAt(const Image& image, Image& target, int32_t x, int32_t y) {
    drawOnto(image, target, x, y, 0, 0, 0, 0, BLEND_ALPHA);
}

// Each kind's prepare and draw (the step is the same for all).
void prepareFade(int32_t easing, float duration);
void drawFade(Image& target);
void prepareSlideIn(int32_t easing, float duration);
void drawSlideIn(Image& target);
void prepareSlideOut(int32_t easing, float duration);
void drawSlideOut(Image& target);
void preparePush(int32_t easing, float duration);
void drawPush(Image& target);
void prepareZoomIn(int32_t easing, float duration);
void drawZoomIn(Image& target);
void prepareZoomOut(int32_t easing, float duration);
void drawZoomOut(Image& target);
void prepareInterleavedRows(int32_t easing, float duration);
void drawInterleavedRows(Image& target);
void prepareInterleavedColumns(int32_t easing, float duration);
void drawInterleavedColumns(Image& target);

// `still` drawn with alpha at (0, 0), then `scaled` with drawScaled, the pixels as those two
// draws leave them; the still picture is blended only where the scaled one leaves it showing.
void drawScaledOver(const Image& still, const Image& scaled, Image& target, double x, double y, double w, double h);

// Blends the part of `still` (drawn at 0, 0) with columns left…right and rows top…bottom,
// clipped to the picture; nothing when that is empty. The caller has checked isDrawable.
void alphaDrawRegion(const Image& still, ImageBuffer* onto, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Makes room for drawScaled's maps up front, so a zoom allocates nothing while it plays.
void reserveScaleMaps(int32_t width, int32_t height);

}  // namespace kst::transition
