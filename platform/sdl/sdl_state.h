#pragma once
// State shared by the SDL backend's units: the window, the streaming texture that shows
// the software framebuffer, where on the window it is shown, a copy of the frame on screen,
// the event queue and the running wheel totals.

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/common/display_mode_cursor.h"
#include "platform/common/event_queue.h"
#include "platform/common/frame_pacer.h"
#include "platform/common/shown_frame.h"
#include "platform/sdl/sdl_frame_area.h"
#include "platform/platform.h"

namespace kst::sdl {

// The finger that is the pointer (sdl_touch.cpp), and the last tap, to tell a double one.
struct TouchState {
    bool down = false;
    SDL_FingerID finger = 0;
    int32_t x = 0, y = 0;  // where the pointer-move events last put it
    bool tapped = false;
    Uint32 lastTapTime = 0;
    int32_t lastTapX = 0, lastTapY = 0;
};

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
    bool lastFrameRepeated = false;  // the last unlock found the frame on screen unchanged
    double lastShownAt = 0;          // clockSeconds() when a frame last went on screen
    FrameArea area;                  // where the frame is shown, in the renderer's output pixels
    FramePacer pacer;                // when the next frame that shows a new picture is due
    // The largest output the renderer can present (its largest texture): a window resized past
    // it is put back, and shows nothing until it is.
    int32_t largestOutputWidth = 0;
    int32_t largestOutputHeight = 0;
    bool outputTooLarge = false;
    bool mouseInside = false;        // between the window's pointer enter and leave
    TouchState touch;
    std::string composition;  // the input method's unfinished text
};

SdlState& state();

// Asks the window system to scale the window where it does so itself (Windows); before SDL's
// video starts.
void prepareDesktopScaling();

// Starts SDL's video, never on a driver that shows nothing unless SDL_VIDEODRIVER asks for it.
bool initVideo();

// Alt+Enter switches between window and full screen unless the window was opened with flag 4.
void toggleFullScreen();

// Text input as a window starts: stopped (SDL starts it by default on the desktop).
void resetTextInput();
// Committed text as TEXT_INPUT events; the input method's unfinished text kept for
// textComposition.
void queueTextInput(SdlState& s, const SDL_TextInputEvent& text);
void noteComposition(SdlState& s, const char* text);

// Moves SDL's pending events into the queue as engine events.
void pumpEvents();

// Starts SDL's game controllers (the pads present then arrive as connections); the pads'
// SDL events become GAMEPAD_… events (sdl_pads.cpp).
void startPads();
void queuePadEvent(SdlState& s, const SDL_Event& e);

// A finger on a touch screen as the pointer (sdl_touch.cpp): SDL is told to make no mouse
// events of touches, and the finger events become the pointer's.
void listenForTouch();
void queueTouch(SdlState& s, const SDL_Event& e);

// Fits the frame to the window's present size; called on open and whenever the size changes.
void fitFrameToWindow();

// The framebuffer pixel under a position given in window coordinates (SDL's mouse events).
void windowToFramebuffer(int32_t windowX, int32_t windowY, int32_t& x, int32_t& y);
// The window position at the middle of a framebuffer pixel: the way back lands on that pixel.
void framebufferToWindow(int32_t x, int32_t y, int32_t& windowX, int32_t& windowY);

// A lost renderer (its device reset) takes its textures along: makes the streaming texture
// again, and the next frame is shown whatever it holds.
void recreateTexture();

// Ends the program with one line on standard error once the window's display connection is
// lost, instead of leaving it to the window system's library (X: exit(1) with static
// destructors that may wait on a lock held below them).
void endProgramOnLostDisplay();

// The density the desktop asks the window's programs to draw at, in dots per inch (96 is 1×);
// 0 where the window system scales high-density windows itself, or says nothing.
float desktopDotsPerInch(SDL_Window* window);

// PC set-1 scan code of an SDL scancode (a prefixed key's code after the prefix), 0 if none.
int32_t setOneScanCode(SDL_Scancode scancode);

// The character a key produces with the given modifiers, or 0.
int32_t keyCharacter(SDL_Keycode key, Uint16 modifiers);

}  // namespace kst::sdl
