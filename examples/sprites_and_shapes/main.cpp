// Sprites and shapes: ships turning, scaling, mirrored and tinted, nearest beside smooth, a
// coin's sprite-sheet animation, and every shape, at the window's size. Escape quits.

#include "kst/engine/engine.h"
#include "scene.h"

namespace {

example::SceneSprites sprites;
double seconds = 0;
int32_t screen = -1;

void onRender(kst::Image& target) {
    const kst::Engine& engine = kst::engineState();
    example::drawScene(sprites, target, engine.windowWidth, engine.windowHeight, seconds);
}

void onUpdate(float elapsed, int32_t kind, kst::Event& event) {
    seconds += elapsed;
    kst::requestRedraw();
    if (kind == kst::KEY_DOWN && event.scanCode == kst::SCAN_ESCAPE) kst::quit(0);
}

void onStart() {
    example::makeSprites(sprites);
    screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onRender, onRender);
    kst::add(kst::screenAt(screen).onUpdate, onUpdate);
    kst::switchScreenNow(screen);
}

}  // namespace

int main() {
    kst::add(kst::engineState().onStart, onStart);
    kst::setWindowTitle("Kestrune sprites and shapes");
    if (kst::startEngine(640, 480, 0, kst::WINDOW_NO_FULL_SCREEN_TOGGLE) == 0) return 1;
    return 0;
}
