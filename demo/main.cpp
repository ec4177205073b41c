// Kestrune screen transitions demo.

#include "kst/engine/engine.h"

namespace {

constexpr int32_t SCAN_ESCAPE = 1;

void onKeys(float, int32_t kind, kst::Event& event) {
    if (kind == kst::KEY_DOWN && event.scanCode == SCAN_ESCAPE) kst::quit(0);
}

void registerScreens() {
    const int32_t first = kst::addScreen();
    kst::add(kst::screenAt(first).onUpdate, onKeys);
    kst::switchScreenNow(first);
}

}  // namespace

int main() {
    kst::add(kst::engineState().onStart, registerScreens);
    kst::setWindowTitle("Kestrune screen transitions demo");
    kst::startEngine(640, 480, 0, 4);
    return 1;
}
