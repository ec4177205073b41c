// The Windows desktop: its scale is the window system's own, and a lost display is not a
// thing a Windows program sees. X has its own unit (sdl_x11.cpp).
#ifdef _WIN32

#include "platform/sdl/sdl_state.h"

namespace kst::sdl {

// Windows scales a program that does not say it handles density itself, blurring every pixel;
// declared aware of each monitor's density, the window is sized by SDL at the monitor's scale
// (a 640 x 480 window at 200 % is 1280 x 960 pixels), and the frame is shown at that size.
void prepareDesktopScaling() {
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
}

void endProgramOnLostDisplay() {}

// The window system scales the window itself.
float desktopDotsPerInch(SDL_Window*) { return 0.0f; }

}  // namespace kst::sdl

#endif
