#pragma once
// The engine: one process-wide state, the frame loop that pumps one window event per frame
// into the current screen, the screen registry and the immediate switch, and the pointer
// with its optional custom cursor picture. Switching through a transition is built on top
// of this in kst/transition/switching.
//
// Each frame: take at most one event; render the current screen (onRender, then the cursor
// picture) once a redraw was ever requested; fire the current screen's onUpdate; fire the
// engine's onFrame; present; sleep 1 ms.

#include <cstdint>
#include <deque>
#include <string>

#include "kst/event/event.h"
#include "kst/imaging/image.h"
#include "platform/platform.h"

namespace kst {

// Handler lists -----------------------------------------------------------------------------
extern const ListOrigin LEAVE_LIST_ORIGIN;
extern const ListOrigin RENDER_LIST_ORIGIN;
extern const ListOrigin UPDATE_LIST_ORIGIN;
extern const ListOrigin QUIT_LIST_ORIGIN;
extern const ListOrigin FRAME_LIST_ORIGIN;

using LeaveEventList = HandlerList<LEAVE_LIST_ORIGIN, int32_t, int32_t&>;           // (target or -1 when quitting, veto)
using RenderEventList = HandlerList<RENDER_LIST_ORIGIN, Image&>;                      // (target; no buffer: the window)
using UpdateEventList = HandlerList<UPDATE_LIST_ORIGIN, float, int32_t, Event&>;    // (seconds, event kind or -1, event)
using QuitEventList = HandlerList<QUIT_LIST_ORIGIN, int32_t&>;                        // (veto)
using FrameEventList = HandlerList<FRAME_LIST_ORIGIN, float>;                         // (seconds)

// Records -----------------------------------------------------------------------------------
struct Screen {
    EventList onEnter;        // at the start of every switch to it
    LeaveEventList onLeave;   // when a switch away is asked (may veto), and on quit (target -1)
    RenderEventList onRender; // by the loop with the window, by a transition switch with its pictures
    UpdateEventList onUpdate; // once a frame while current
};

struct DisplayMode {
    int32_t width = 0;
    int32_t height = 0;
};

struct DisplayModeList {
    int32_t count = 0;
    DisplayMode* modes = nullptr;  // count modes, owned

    DisplayModeList() = default;
    ~DisplayModeList();
    DisplayModeList(DisplayModeList&& other) noexcept;
    DisplayModeList& operator=(DisplayModeList&& other) noexcept;
};

struct Engine {
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    int32_t started = 0;          // -1 after a successful startEngine
    int32_t loopStarted = 0;      // -1 from the loop's start on; never cleared
    int32_t running = 0;          // -1 while frames run; quit clears it
    int32_t redrawRequested = 0;  // once set, every frame renders
    int32_t pointerInside = 0;    // -1 after a pointer enter, 0 after a leave

    EventList onInit;             // startEngine, first (the engine registers its transition screen)
    EventList onStart;            // startEngine, next (the game loads and makes its first switch)
    EventList onLoopStart;        // once, before the first frame
    EventList onPointerEnter;
    EventList onPointerLeave;
    EventList onFocusGained;
    EventList onFocusLost;
    QuitEventList onQuitRequest;  // quit, first; a handler may veto
    EventList onQuit;             // quit, once accepted
    // Per-frame work of the engine's modules (tweens, the test runner…), whatever screen is
    // current: once a frame after the current screen's onUpdate. A module adds its handler the
    // first time it is used; a game may add its own.
    FrameEventList onFrame;

    std::deque<Screen> screens;   // never removed; a deque keeps each in place as it grows
    int32_t screenCount = 0;
    int32_t currentScreen = -1;   // -1 until the first switch

    // Pointer and cursor.
    int32_t cursorVisible = 0;
    const Image* cursorImage = nullptr;  // not owned; none: the system pointer
    int32_t cursorOffsetX = 0;
    int32_t cursorOffsetY = 0;
    int32_t pointerX = 0;  // as pointerPosition() gives it
    int32_t pointerY = 0;

    // Switching through the transition screen (kst/transition/switching).
    int32_t transitionScreen = -1;   // its index once registered
    int32_t transitionTarget = -1;   // where the running transition leads
    int32_t transitionPlaying = 0;   // -1 from a transition's start until it has handed over
};

// Lifecycle ---------------------------------------------------------------------------------
Engine& engineState();  // the program's one engine, made on first use, never torn down
// Opens the window, hides the pointer, fires onInit then onStart. -1 on success (after the
// loop has ended, when onStart made the first switch) or when already started (said on
// standard error: the engine runs once per process); 0 when the window could not be opened.
int32_t startEngine(int32_t width, int32_t height, int32_t fullScreen, int32_t windowFlags);
int32_t startEngine(const DisplayMode& mode, int32_t fullScreen, int32_t windowFlags);
// -1 when accepted (a playing transition ends first; the current screen's onLeave(-1), where a
// switch asked for is dropped; onQuit; the loop ends after this frame), 0 when vetoed. force
// -1 ignores vetoes.
int32_t quit(int32_t force);
void requestRedraw();  // every frame renders from the next one on

// Display modes -----------------------------------------------------------------------------
DisplayModeList listDisplayModes();                  // the 32-bit full-screen modes, sorted
std::string displayModeText(const DisplayMode& mode);  // "800x600"

// Screens -----------------------------------------------------------------------------------
int32_t addScreen();               // registers a screen; its index (0, 1, …)
Screen& screenAt(int32_t index);   // any index not registered ends the program (range check)
// Switches at once: the target's onEnter; the current screen's onLeave, whose veto abandons
// the switch; the target current, a redraw requested, the pointer nudged. A playing
// transition first ends as its last frame would. Asked for from the handlers another switch
// fires, it is held and made once that one has finished. The first switch runs the frame loop
// and returns when it has ended. The transition screen or an index not registered ends the
// program (range check); nothing happens while no window is open.
void switchScreenNow(int32_t index);

// Pointer and cursor ------------------------------------------------------------------------
// Where the pointer is in window pixels, as the loop last saw it (each pointer move or enter,
// with or without a cursor picture) or showCursor/hideCursor last read it; (0, 0) before.
Point pointerPosition();
// Show or hide: only the visibility changes (the system pointer's, without a cursor picture);
// the pointer never moves.
void showCursor();
void hideCursor();
// `image` may be null (back to the system pointer; the offsets stay). With a picture shown,
// the loop draws it alpha-blended at the pointer plus the offsets on frames without other input.
void setCursorImage(const Image* image, int32_t offsetX, int32_t offsetY);
// -1 when the pointer (plus the offsets while a cursor picture is set) lies over `image` drawn
// at rect.x, rect.y: inside rect, edges included, and inside the image, where the pixel's alpha
// is above `value` (byColour 0) or the pixel differs from `value` (byColour non-zero). 0 otherwise.
int32_t isPointerOver(const Image& image, const Rect& rect, int32_t byColour, uint32_t value);

// Held input --------------------------------------------------------------------------------
// Kept by the loop from every key and button event it takes, whether or not a screen gets it;
// losing the focus lets go of everything; nothing is held before the loop runs.
int32_t isKeyDown(int32_t scanCode);        // -1 while the key (SCAN_…) is held
int32_t isPointerButtonDown(int32_t button);  // -1 while the button (one BUTTON_…) is held

// Screenshots. The window's current picture as an opaque PNG file (written under a temporary
// name and renamed): -1 on success, 0 on failure with pngWriteFailureReason() saying why.
int32_t takeScreenshot(const char* path);
// Takes one into the working folder, named "screenshot-YYYYMMDD-HHMMSS-mmm.png" by the local
// time, and returns the line to show: "Screenshot saved to <full path>" or "Screenshot not
// saved: <reason>". Games bind it to a key (the demo and the gallery to F12). A web page
// keeps no files, so there it takes none and says so.
std::string takeTimedScreenshot();

}  // namespace kst
