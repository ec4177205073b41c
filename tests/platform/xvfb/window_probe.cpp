// Starts the engine with a window that stays up for about a second of frames, then, once the
// loop has ended, lives on for a few seconds of "work" so that a script can see whether the
// window went with the loop. Prints "window open", "loop ended", or "no window" (status 2)
// when startEngine failed.

#include <cstdio>

#include "kst/engine/engine.h"

namespace {

double openedAt = 0;

void say(const char* line) {
    std::puts(line);
    std::fflush(stdout);
}

void quitAfterASecond(float, int32_t, kst::Event&) {
    if (openedAt == 0) {
        openedAt = kst::clockSeconds();
        say("window open");
    }
    if (kst::clockSeconds() - openedAt > 1.0) kst::quit(-1);
}

void start() {
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onUpdate, quitAfterASecond);
    kst::switchScreenNow(screen);
}

}  // namespace

int main() {
    kst::add(kst::engineState().onStart, start);
    kst::setWindowTitle("Kestrune window probe");
    if (kst::startEngine(320, 200, 0, 4) == 0) {
        say("no window");
        return 2;
    }
    say("loop ended");
    kst::sleepMilliseconds(4000, 1);
    return 1;
}
