/*
 * Reads and moves the system pointer in framebuffer pixels, converting to and from window
 * coordinates through the shared SDL state. Buttons come straight from SDL, while the wheel is the
 * total that event handling has added up.
 */
#include "platform/sdl/sdl_state.h"

namespace kst {

void getPointer(int32_t& x, int32_t& y, int32_t& wheel, int32_t& buttons, int32_t& clip) {
    sdl::SdlState& s = sdl::state();
    int mouseX = 0, mouseY = 0;
    const Uint32 pressed = SDL_GetMouseState(&mouseX, &mouseY);
    // Over the black border the result lies outside the frame, so callers must expect negative or
    // too large values.
    sdl::windowToFramebuffer(mouseX, mouseY, x, y);
    wheel = s.wheel;
    buttons = 0;
    if (pressed & SDL_BUTTON_LMASK) buttons |= BUTTON_LEFT;
    if (pressed & SDL_BUTTON_RMASK) buttons |= BUTTON_RIGHT;
    if (pressed & SDL_BUTTON_MMASK) buttons |= BUTTON_MIDDLE;
    if (pressed & SDL_BUTTON_X1MASK) buttons |= BUTTON_EXTRA1;
    if (pressed & SDL_BUTTON_X2MASK) buttons |= BUTTON_EXTRA2;
    clip = 0;
}

// SDL reports the warp as a motion event, which becomes our pointer-move event.
void setPointer(int32_t x, int32_t y, int32_t visible, int32_t /*clip*/) {
    sdl::SdlState& s = sdl::state();
    if (visible != -1) SDL_ShowCursor(visible != 0 ? SDL_ENABLE : SDL_DISABLE);
    // Visibility is already applied by now, even with no window open.
    if (!s.window || (x == -1 && y == -1)) return;
    int windowX = 0, windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    int32_t currentX = 0, currentY = 0;
    sdl::windowToFramebuffer(windowX, windowY, currentX, currentY);
    // An axis given as -1 keeps its present pixel, which is why the current position is converted
    // first.
    sdl::framebufferToWindow(x == -1 ? currentX : x, y == -1 ? currentY : y, windowX, windowY);
    SDL_WarpMouseInWindow(s.window, windowX, windowY);
}

}  // namespace kst
