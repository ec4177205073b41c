#include "screens.h"

#include "kst/animation/easing/easing.h"
#include "kst/animation/transition/transition.h"
#include "kst/engine/engine.h"
#include "kst/switching/switching.h"
#include "platform/platform.h"

namespace mygame {

int32_t title = -1;
int32_t level = -1;

namespace {

void fill(kst::Image&, uint32_t colour) { kst::drawBox(nullptr, 0, 0, 639, 479, colour, kst::PUT_COPY); }
void drawTitle(kst::Image& target) { fill(target, 0xFFC00000); }
void drawLevel(kst::Image& target) { fill(target, 0xFF0000C0); }

void onKey(float, int32_t kind, kst::Event& event) {
    if (kind != kst::KEY_DOWN) return;
    if (event.scanCode == kst::SCAN_ESCAPE) kst::quit(0);
    if (event.scanCode == kst::SCAN_SPACE) {
        kst::switchScreen(level, kst::TRANSITION_PUSH, kst::DIRECTION_LEFT, kst::EASE_OUT_CUBIC, 0.25f);
    }
}

}  // namespace

void start() {
    title = kst::addScreen();
    level = kst::addScreen();
    kst::add(kst::screenAt(title).onRender, drawTitle);
    kst::add(kst::screenAt(level).onRender, drawLevel);
    kst::add(kst::screenAt(title).onUpdate, onKey);
    kst::add(kst::screenAt(level).onUpdate, onKey);
    kst::requestRedraw();
    kst::switchScreen(title, kst::TRANSITION_FADE, 0, kst::EASE_LINEAR, 0.25f);
}

}  // namespace mygame
