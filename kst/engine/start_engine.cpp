/*
 * Starts the engine once per process: it opens the window, seeds the random generator, begins any
 * recording and then fires onInit and onStart. A refused window returns 0 before started is set,
 * so a later call may try again.
 */
#include <cstdio>

#include "kst/engine/engine_internal.h"
#include "kst/engine/recording.h"

namespace kst {

int32_t startEngine(int32_t width, int32_t height, int32_t fullScreen, int32_t windowFlags) {
    Engine& engine = engineState();
    if (engine.started == -1) {
        // Most often a test runner running several tests in one process.
        std::fputs("startEngine: the engine already started in this process, and it runs once per process; "
                   "run each test in a process of its own (CTest does with gtest_discover_tests)\n",
                   stderr);
        return -1;
    }
    const int32_t flags = fullScreen != 0 ? (windowFlags | WINDOW_FULL_SCREEN) : windowFlags;
    openWindow(width, height, 32, 1, flags, 0);
    engineInternals().windowRefused = windowFramebuffer() ? 0 : -1;
    if (!windowFramebuffer()) return 0;
    engine.windowWidth = width;
    engine.windowHeight = height;
    hideCursor();  // no pointer until the application shows one
    // One reading serves both the generator and the recording, so the seed written is the one in
    // use.
    const double seed = clockSeconds();
    seedRandom(seed, 0);
    startRecording(seed, width, height);
    // Set before the handlers run, so a startEngine call from one of them is turned away above.
    engine.started = -1;
    fire(engine.onInit);
    fire(engine.onStart);
    return -1;
}

int32_t startEngine(const DisplayMode& mode, int32_t fullScreen, int32_t windowFlags) {
    return startEngine(mode.width, mode.height, fullScreen, windowFlags);
}

}  // namespace kst
