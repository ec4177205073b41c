#include "platform/sdl/sdl_state.h"

namespace kst {

double clockSeconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void sleepMilliseconds(int32_t milliseconds, int32_t /*mode*/) {
    if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

}  // namespace kst
