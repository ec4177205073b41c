// Typed text through SDL's text input, which runs the system's input method.

#include "platform/sdl/sdl_state.h"
#include "platform/text_input.h"

namespace kst {

namespace sdl {

void resetTextInput() {
    SDL_StopTextInput();
    state().composition.clear();
}

void queueTextInput(SdlState& s, const SDL_TextInputEvent& text) {
    std::vector<Event> events;
    splitTextInput(text.text, events);
    for (const Event& event : events) pushEvent(s.queue, event);
    s.composition.clear();
}

void noteComposition(SdlState& s, const char* text) { s.composition = text; }

}  // namespace sdl

void startTextInput() { SDL_StartTextInput(); }

void stopTextInput() {
    SDL_StopTextInput();
    sdl::state().composition.clear();
}

int32_t textInputActive() { return SDL_IsTextInputActive() ? -1 : 0; }

// SDL takes the area in window coordinates; the engine's are framebuffer pixels.
void setTextInputArea(int32_t x, int32_t y, int32_t width, int32_t height) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    sdl::framebufferToWindow(x, y, left, top);
    sdl::framebufferToWindow(x + width, y + height, right, bottom);
    SDL_Rect area{left, top, right - left, bottom - top};
    SDL_SetTextInputRect(&area);
}

const char* textComposition() { return sdl::state().composition.c_str(); }

}  // namespace kst
