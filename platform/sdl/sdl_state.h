#pragma once
// State shared by the SDL backend's units: the window, the streaming texture that shows
// the software framebuffer, a copy of the frame on screen, the event queue and the running
// wheel totals.

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/common/display_mode_cursor.h"
#include "platform/common/event_queue.h"
#include "platform/common/shown_frame.h"
#include "platform/platform.h"

namespace kst::sdl {

struct SdlState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    ImageBuffer* framebuffer = nullptr;
    std::string title;  // kept so a title set before the window opens is used
    int32_t flags = 0;
    int32_t lockDepth = 0;
    EventQueue queue;
    int32_t wheel = 0;
    int32_t horizontalWheel = 0;
    DisplayModeCursor modeCursor;
    ShownFrame shown;  // the frame on screen; stale when the window system lost it
    int32_t presentedFrames = 0;
};

SdlState& state();

// Starts SDL's video, never on a driver that shows nothing unless SDL_VIDEODRIVER asks for it.
bool initVideo();

// Alt+Enter switches between window and full screen unless the window was opened with flag 4.
void toggleFullScreen();

// Moves SDL's pending events into the queue as engine events.
void pumpEvents();

// PC set-1 scan code of an SDL scancode (extended keys as 0xE0 << 8 | code), 0 if none.
int32_t setOneScanCode(SDL_Scancode scancode);

// The character a key produces with the given modifiers, or 0.
int32_t keyCharacter(SDL_Keycode key, Uint16 modifiers);

}  // namespace kst::sdl
