#include <SDL_syswm.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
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

// SDL loads Xlib itself, so the handler is set through the library already in the process
// rather than by linking Xlib into every program.
void setX11IOErrorHandler() {
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    if (auto set = reinterpret_cast<X11SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler")))
        set(endOnLostX11Connection);
    dlclose(xlib);  // drops only the reference taken here: SDL's keeps the library loaded
}

}  // namespace

void endProgramOnLostDisplay() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!state().window || !SDL_GetWindowWMInfo(state().window, &info)) return;
    if (info.subsystem == SDL_SYSWM_X11) setX11IOErrorHandler();
}

}  // namespace kst::sdl
