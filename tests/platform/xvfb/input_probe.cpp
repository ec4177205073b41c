// Opens the engine's window, fills it with a known pattern and prints every event the
// current screen receives as "kind field1 field2 field3 field4", one per line. The X
// session test drives it with real key presses and pointer moves. KST_PROBE_WORK_MS makes
// each frame's update take that long, as a busy game's does.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "kst/engine/engine.h"

namespace {

// Each pixel's colour encodes its position, so a screenshot shows where the frame landed.
uint32_t patternColour(int32_t x, int32_t y) {
    return 0xFF000000u | (static_cast<uint32_t>(x & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8) | 0x40u;
}

void renderPattern(kst::Image&) {
    kst::ImageBuffer* framebuffer = kst::windowFramebuffer();
    for (int32_t y = 0; y < framebuffer->height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(framebuffer->row(y));
        for (int32_t x = 0; x < framebuffer->width; ++x) row[x] = patternColour(x, y);
    }
}

int32_t workMilliseconds() {
    const char* work = std::getenv("KST_PROBE_WORK_MS");
    return work ? std::atoi(work) : 0;
}

void printEvent(float, int32_t kind, kst::Event& event) {
    static const int32_t work = workMilliseconds();
    if (work > 0) std::this_thread::sleep_for(std::chrono::milliseconds(work));
    if (kind == -1) return;
    std::printf("%d %d %d %d %d\n", kind, event.scanCode, event.character, event.deltaX, event.deltaY);
    std::fflush(stdout);
}

void start() {
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onRender, renderPattern);
    kst::add(kst::screenAt(screen).onUpdate, printEvent);
    kst::switchScreenNow(screen);
}

}  // namespace

int main() {
    kst::add(kst::engineState().onStart, start);
    kst::setWindowTitle("Kestrune input probe");
    kst::startEngine(640, 480, 0, 4);
    return 1;
}
