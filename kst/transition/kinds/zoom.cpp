// The two zooms: one picture scaled into the tween's rectangle over the other, whole.

#include <algorithm>

#include "kst/transition/kinds/running_state.h"
#include "kst/engine/engine.h"

namespace kst::transition {

namespace {

// The rectangle (x, y, w, h): from 2 × 2 at the centre to the full picture, or back.
void prepareZoom(int32_t easing, float duration, bool growing) {
    const Image& incoming = incomingImage();
    const double width = incoming.width, height = incoming.height;
    const double centre[] = {width / 2 - 1, height / 2 - 1, 2, 2};
    const double full[] = {0, 0, width, height};
    Tween& tween = newKindTween(4, easing);
    for (int32_t i = 1; i <= 4; ++i) {
        setTweenFromAt(tween, i, growing ? centre[i - 1] : full[i - 1]);
        setTweenToAt(tween, i, growing ? full[i - 1] : centre[i - 1]);
    }
    const Engine& engine = engineState();
    reserveScaleMaps(std::max(incoming.width, engine.windowWidth), std::max(incoming.height, engine.windowHeight));
    startKindTween(duration);
}

void drawZoom(const Image& still, const Image& scaled, Image& target) {
    const double* values = kindValues();
    if (!values) return;
    drawScaledOver(still, scaled, target, values[0], values[1], values[2], values[3]);
}

}  // namespace

void prepareZoomIn(int32_t easing, float duration) { prepareZoom(easing, duration, true); }

void drawZoomIn(Image& target) { drawZoom(outgoingImage(), incomingImage(), target); }

void prepareZoomOut(int32_t easing, float duration) { prepareZoom(easing, duration, false); }

void drawZoomOut(Image& target) { drawZoom(incomingImage(), outgoingImage(), target); }

}  // namespace kst::transition
