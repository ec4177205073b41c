// The X desktop: its scale, and the end of a program whose display went away. Windows has its
// own unit (sdl_win32.cpp).
#ifndef _WIN32

#include <SDL_syswm.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_state.h"

namespace kst::sdl {

namespace {

constexpr const char LOST_DISPLAY_LINE[] = "Kestrune: the connection to the display was lost\n";

// Xlib's own end for a lost connection is exit(1), which runs the program's static destructors
// while the frame loop (and every lock the handlers on its stack hold) is still below this
// call: a destructor that takes one of those locks waits for ever. Nothing is left to save
// once the display is gone, so the program ends here with the status Xlib would give, after
// the one line that says why. write() and _exit() are safe wherever Xlib calls from.
[[noreturn]] int endOnLostX11Connection(void* /*display*/) {
    std::fflush(stdout);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, LOST_DISPLAY_LINE, std::strlen(LOST_DISPLAY_LINE));
    _exit(1);
}

using X11IOErrorHandler = int (*)(void* display);
using X11SetIOErrorHandler = X11IOErrorHandler (*)(X11IOErrorHandler);
using X11GetDefault = char* (*)(void* display, const char* program, const char* option);

// SDL loads Xlib itself, so its functions are taken from the library already in the process
// rather than by linking Xlib into every program. The pointer stays valid while SDL holds
// the library; dlclose drops only the reference taken here.
template <typename Function>
Function xlibFunction(const char* name) {
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return nullptr;
    auto function = reinterpret_cast<Function>(dlsym(xlib, name));
    dlclose(xlib);
    return function;
}

// The window's X display, or null when the window is not on X.
void* x11Display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    return info.info.x11.display;
}

}  // namespace

// X scales nothing itself: the engine opens the window at the desktop's scale (Xft.dpi).
void prepareDesktopScaling() {}

void endProgramOnLostDisplay() {
    if (!x11Display(state().window)) return;
    if (auto set = xlibFunction<X11SetIOErrorHandler>("XSetIOErrorHandler")) set(endOnLostX11Connection);
}

// X desktops scale programs through the Xft.dpi resource (192 for 2×); the screen's physical
// density is often reported wrongly, so it is not used.
float desktopDotsPerInch(SDL_Window* window) {
    void* display = x11Display(window);
    auto getDefault = display ? xlibFunction<X11GetDefault>("XGetDefault") : nullptr;
    const char* value = getDefault ? getDefault(display, "Xft", "dpi") : nullptr;
    return value ? std::strtof(value, nullptr) : 0.0f;
}

}  // namespace kst::sdl

#endif
