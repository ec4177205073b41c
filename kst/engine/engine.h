#pragma once
// The engine: one process-wide state, the frame loop that pumps one window event per frame
// into the current screen, the screen registry and the immediate switch, and the pointer
// with its optional custom cursor picture. Switching through a transition is built on top
// of this in kst/switching.

#include <cstdint>
#include <deque>
#include <string>

#include "kst/event/event.h"
#include "kst/imaging/image.h"
#include "platform/platform.h"

namespace kst {

extern const ListOrigin LEAVE_LIST_ORIGIN;
extern const ListOrigin RENDER_LIST_ORIGIN;
extern const ListOrigin UPDATE_LIST_ORIGIN;
extern const ListOrigin QUIT_LIST_ORIGIN;

// (target screen index or -1 when quitting, veto flag)
using LeaveEventList = HandlerList<LEAVE_LIST_ORIGIN, int32_t, int32_t&>;
// (target image; an image without a buffer is the window)
using RenderEventList = HandlerList<RENDER_LIST_ORIGIN, Image&>;
// (elapsed seconds, event kind or -1, the frame's event)
using UpdateEventList = HandlerList<UPDATE_LIST_ORIGIN, float, int32_t, Event&>;
// (veto flag)
using QuitEventList = HandlerList<QUIT_LIST_ORIGIN, int32_t&>;

struct Screen {
    EventList onEnter;
    LeaveEventList onLeave;
    RenderEventList onRender;
    UpdateEventList onUpdate;
};

struct DisplayMode {
    int32_t width = 0;
    int32_t height = 0;
};

struct DisplayModeList {
    int32_t count = 0;
    DisplayMode* modes = nullptr;

    DisplayModeList() = default;
    ~DisplayModeList();
    DisplayModeList(DisplayModeList&& other) noexcept;
    DisplayModeList& operator=(DisplayModeList&& other) noexcept;
};

struct Engine {
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    int32_t started = 0;
    int32_t loopStarted = 0;
    int32_t running = 0;
    int32_t redrawRequested = 0;
    int32_t pointerInside = 0;

    EventList onInit;
    EventList onStart;
    EventList onLoopStart;
    EventList onPointerEnter;
    EventList onPointerLeave;
    EventList onFocusGained;
    EventList onFocusLost;
    QuitEventList onQuitRequest;
    EventList onQuit;

    // Screens are never removed; a deque keeps each one in place as the registry grows.
    std::deque<Screen> screens;
    int32_t screenCount = 0;
    int32_t currentScreen = -1;

    // Pointer and cursor. pointerX, pointerY follow the pointer only while a custom cursor is
    // shown; otherwise they hold the position read by the last showCursor or hideCursor.
    int32_t cursorVisible = 0;
    const Image* cursorImage = nullptr;  // not owned; none: the system pointer
    int32_t cursorOffsetX = 0;
    int32_t cursorOffsetY = 0;
    int32_t pointerX = 0;
    int32_t pointerY = 0;

    // Switching through the transition screen (kst/switching).
    int32_t transitionScreen = -1;   // its index once registered
    int32_t transitionTarget = -1;   // where the running transition leads
    int32_t savedCursorVisible = 0;  // cursorVisible when the running transition began
};

// The one engine of the program, constructed on first use.
Engine& engineState();

// Opens the window and fires onInit, then onStart. -1 on success or when already started,
// 0 when the window could not be opened. Returns only after the frame loop has ended (and
// closed the window) when an onStart handler made the first switch. The engine runs once per
// process: a second call does nothing but say so on standard error.
int32_t startEngine(int32_t width, int32_t height, int32_t fullScreen, int32_t windowFlags);
int32_t startEngine(const DisplayMode& mode, int32_t fullScreen, int32_t windowFlags);

// The frame loop; started by the first switch, at most once per program. Returns at once
// while no window is open; closes the window when the loop ends.
void runLoop();

// -1 when the quit was accepted, 0 when a handler vetoed it; force -1 ignores vetoes.
int32_t quit(int32_t force);
void requestRedraw();

DisplayModeList listDisplayModes();
std::string displayModeText(const DisplayMode& mode);

int32_t addScreen();
// The screen at a registered index; any other index ends the program with the range-check
// report naming the call and the index.
Screen& screenAt(int32_t index);
// Switches at once (a registered index, as screenAt); returns at once while no window is open.
void switchScreenNow(int32_t index);
// The range-check report for `call` unless `index` is a registered screen's.
void checkScreenIndex(const char* call, int32_t index);
void nudgePointer();

// Pointer and cursor. Without a cursor picture, show and hide read the pointer position and
// show or hide the system pointer; with one they only set the flag, and the loop draws the
// picture (alpha-blended) at the pointer plus the offsets on frames without other input.
void showCursor();
void hideCursor();
// `image` may be null (back to the system pointer); null keeps the previous offsets.
void setCursorImage(const Image* image, int32_t offsetX, int32_t offsetY);
// -1 when the pointer (the cursor picture's top-left corner while one is set) lies over
// `image` drawn with its top-left corner at rect.x, rect.y: inside rect, edges included, and
// inside the image, where the pixel's alpha is above `value` (byColour 0) or the whole pixel
// differs from `value` (byColour non-zero, a colour key). 0 otherwise.
int32_t isPointerOver(const Image& image, const Rect& rect, int32_t byColour, uint32_t value);

// Held input, kept by the frame loop from every key and button event it takes from the
// window, whether or not a screen receives it (a press or release made while a transition
// plays counts too). Losing the window's focus lets go of every key and button, so nothing
// stays held that was released elsewhere. Before the loop runs nothing is held.
// -1 while the key with this set-1 scan code (SCAN_…) is held, 0 otherwise.
int32_t isKeyDown(int32_t scanCode);
// -1 while `button` (one of BUTTON_LEFT…BUTTON_EXTRA2, alone) is held, 0 otherwise.
int32_t isPointerButtonDown(int32_t button);

}  // namespace kst
