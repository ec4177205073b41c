// The window side of bench/input-lag-xvfb: opens the engine's window, draws a whole frame
// every frame as a game does, and prints, for every key event the current screen receives,
// "kind scancode seconds" with the wall clock's seconds (the clock the script reads before it
// sends the key).

#include <chrono>
#include <cstdio>

#include "kst/engine/engine.h"

namespace {

void printKey(float, int32_t kind, kst::Event& event) {
    if (kind != kst::KEY_DOWN && kind != kst::KEY_UP) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%d %d %.6f\n", kind, event.scanCode, std::chrono::duration<double>(now).count());
    std::fflush(stdout);
}

// A frame of changing colour, so every frame is drawn and shown.
void render(kst::Image&) {
    static uint32_t shade = 0;
    kst::ImageBuffer* framebuffer = kst::windowFramebuffer();
    shade = (shade + 1) & 0xFF;
    for (int32_t y = 0; y < framebuffer->height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(framebuffer->row(y));
        for (int32_t x = 0; x < framebuffer->width; ++x) row[x] = 0xFF000000u | shade << 8 | (x & 0xFF);
    }
    kst::requestRedraw();
}

void start() {
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onRender, render);
    kst::add(kst::screenAt(screen).onUpdate, printKey);
    kst::switchScreenNow(screen);
}

}  // namespace

int main() {
    kst::add(kst::engineState().onStart, start);
    kst::setWindowTitle("Kestrune input lag probe");
    kst::startEngine(640, 480, 0, 4);
    return 1;
}
