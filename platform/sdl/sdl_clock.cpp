#include <algorithm>

#include "platform/sdl/sdl_state.h"

namespace kst {

double clockSeconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

namespace {

// One refresh of the window's display, in whole milliseconds rounded up; 60 Hz when unknown.
Uint32 refreshMilliseconds(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : -1;
    const int hertz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                          ? mode.refresh_rate
                          : 60;
    return static_cast<Uint32>((1000 + hertz - 1) / hertz);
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

}  // namespace kst
