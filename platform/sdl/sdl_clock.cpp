#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/sdl/sdl_state.h"

namespace kst {

double clockSeconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

namespace {

// The refresh rate of the window's display; 60 Hz when unknown.
int refreshHertz(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    return display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
               ? mode.refresh_rate
               : 60;
}

// One refresh of the window's display, in whole milliseconds rounded up.
Uint32 refreshMilliseconds(SDL_Window* window) {
    const int hertz = refreshHertz(window);
    return static_cast<Uint32>((1000 + hertz - 1) / hertz);
}

// Sleeps until `deadline` (clock seconds) or until an event arrives. SDL waits on the window
// system's connection in whole milliseconds; the last fraction of one is slept without it.
void waitUntil(sdl::SdlState& s, double deadline) {
    for (;;) {
        if (eventsWaiting(s.queue)) return;
        const double left = deadline - clockSeconds();
        if (left <= 0) return;
        const int wholeMilliseconds = static_cast<int>(left * 1000);
        if (wholeMilliseconds == 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
            return;
        }
        if (SDL_WaitEventTimeout(nullptr, wholeMilliseconds) == 1) return;
    }
}

}  // namespace

// A still picture costs almost nothing: when the frame just presented was the one already on
// screen, has been for a display refresh, and no event waits, the sleep lasts until the next
// event arrives or at most one refresh, instead of the frame loop's one millisecond. It returns
// as soon as an event arrives, so input is as quick as before; a frame that changes (a
// transition, an animation) always gets the short sleep, and so does a slow one that has held
// still for less than a refresh.
void sleepMilliseconds(int32_t milliseconds, int32_t /*mode*/) {
    if (milliseconds <= 0) return;
    sdl::SdlState& s = sdl::state();
    const Uint32 refresh = s.window ? refreshMilliseconds(s.window) : 0;
    const bool still = s.lastFrameRepeated && clockSeconds() - s.lastShownAt >= refresh / 1000.0;
    if (s.window && still && !eventsWaiting(s.queue)) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<Uint32>(refresh, milliseconds)));
        return;
    }
    SDL_Delay(static_cast<Uint32>(milliseconds));
}

// A frame that put a new picture on show is followed by a sleep to the display's next refresh,
// so an animation runs at the display's rate and no faster: presenting frames nobody can see
// cost most of a loop's CPU (bench/frame-pacing). SDL's renderer gives no word of the display's
// vertical blank without blocking in its present, so the refresh is the display mode's rate.
void sleepAfterFrame(int32_t frameRateLimit) {
    sdl::SdlState& s = sdl::state();
    if (!s.window || frameRateLimit == 0 || s.lastFrameRepeated) {
        sleepMilliseconds(1, 1);
        return;
    }
    const int hertz = frameRateLimit > 0 ? frameRateLimit : refreshHertz(s.window);
    waitUntil(s, nextFrameDeadline(s.pacer, clockSeconds(), 1.0 / hertz));
}

int32_t lastFrameShown() { return sdl::state().lastFrameRepeated ? 0 : -1; }

int32_t displayRefreshRate() { return refreshHertz(sdl::state().window); }

}  // namespace kst
