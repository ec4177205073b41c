// The demo's start-up: its state, loading and the random switch between pages.

#include "demo/demo.h"

#include "kst/transition/kinds/transition.h"
#include "kst/transition/switching/switching.h"
#include "kst/animation/easing/easing.h"
#include "kst/math/random_int.h"

namespace demo {

namespace {

constexpr const char* CURSOR_PICTURE = "images/cursor.png";
constexpr const char* CAPTION_FONT = "fonts/sample.kbf";

// The demo's state exists before main runs, and the engine will call loadDemo from onStart.
struct StartupHook {
    StartupHook() {
        demoState();
        kst::add(kst::engineState().onStart, loadDemo);
    }
} startupHook;

}  // namespace

Demo& demoState() {
    static Demo instance;
    return instance;
}

void runDemo() {
    Demo& demo = demoState();
    // Page 1 registers first and beginDemo is attached between the pages on purpose: the lists
    // are separate, so the pages still get their indices in page order.
    kst::add(demo.onRegisterScreens, registerScreen(0));
    kst::add(demo.onBegin, beginDemo);
    for (int32_t page = 1; page < PAGE_COUNT; ++page) kst::add(demo.onRegisterScreens, registerScreen(page));
    kst::setWindowTitle(WINDOW_TITLE);
    kst::startEngine(WINDOW_WIDTH, WINDOW_HEIGHT, 0, WINDOW_FLAGS);
}

void loadDemo() {
    Demo& demo = demoState();
    kst::fire(demo.onRegisterScreens);
    kst::loadFromFile(demo.cursorPicture, CURSOR_PICTURE);
    kst::setCursorImage(&demo.cursorPicture, CURSOR_OFFSET, CURSOR_OFFSET);
    kst::showCursor();
    kst::loadFontFile(demo.captionFont, CAPTION_FONT);
    kst::fire(demo.onBegin);
}

void beginDemo() { goToScreen(demoState().screens[0].index); }

void goToScreen(int32_t index) {
    // Three draws in a fixed order, so a seed replays the same transitions.
    const int32_t kind = kst::randomInt(kst::TRANSITION_FADE, kst::TRANSITION_INTERLEAVED_COLUMNS);
    const int32_t direction = kst::randomInt(kst::DIRECTION_RIGHT, kst::DIRECTION_UP_LEFT);
    const int32_t easing = kst::randomInt(kst::EASE_LINEAR, kst::EASING_COUNT - 1);
    kst::switchScreen(index, kind, direction, easing, TRANSITION_SECONDS);
}

}  // namespace demo
