#pragma once
// The engine: one process-wide state, the frame loop that pumps one window event per frame
// into the current screen, the screen registry and the immediate switch, and the pointer
// with its optional custom cursor picture. Switching through a transition is built on top
// of this in kst/transition/switching.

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
extern const ListOrigin FRAME_LIST_ORIGIN;

// (target screen index or -1 when quitting, veto flag)
using LeaveEventList = HandlerList<LEAVE_LIST_ORIGIN, int32_t, int32_t&>;
// (target image; an image without a buffer is the window)
using RenderEventList = HandlerList<RENDER_LIST_ORIGIN, Image&>;
// (elapsed seconds, event kind or -1, the frame's event)
using UpdateEventList = HandlerList<UPDATE_LIST_ORIGIN, float, int32_t, Event&>;
// (veto flag)
using QuitEventList = HandlerList<QUIT_LIST_ORIGIN, int32_t&>;
// (elapsed seconds)
using FrameEventList = HandlerList<FRAME_LIST_ORIGIN, float>;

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

// A switch asked for while another is being carried out, kept until that one has finished;
// `make` carries it out then. None is held while `make` is null.
struct HeldSwitch {
    void (*make)(const HeldSwitch& request) = nullptr;
    int32_t index = -1;
    int32_t kind = 0;
    int32_t direction = 0;
    int32_t easing = 0;
    float duration = 0;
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
    // The engine's own per-frame work (tweens, the test runner, sound, gamepads, statistics),
    // whatever screen is current: fired once a frame, after the current screen's onUpdate.
    // A module adds its handler the first time it is used.
    FrameEventList onFrame;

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

    // Switching through the transition screen (kst/transition/switching).
    int32_t transitionScreen = -1;   // its index once registered
    int32_t transitionTarget = -1;   // where the running transition leads
    int32_t savedCursorVisible = 0;  // cursorVisible when the running transition began
    // Ends the playing transition as its last frame would; installed with the transition screen.
    void (*endTransition)() = nullptr;

    // Switch sequences: a switch asked for from the handlers that a switch fires is held
    // (the last asked wins) and made once that switch has finished.
    int32_t switching = 0;    // -1 while a switch fires its handlers
    int32_t sequencing = 0;   // -1 while the outermost switch makes the held ones
    HeldSwitch heldSwitch;
};

// The one engine of the program, constructed on first use and never torn down: the program
// may end (exit from a handler, a library's exit) while its lists fire.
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

// -1 when the quit was accepted, 0 when a handler vetoed it; force -1 ignores vetoes. An
// accepted quit first ends a playing transition as its last frame would, then tells the
// current screen (its target) in onLeave(-1), where a switch asked for is dropped, then fires
// onQuit; the loop ends after the frame.
int32_t quit(int32_t force);
void requestRedraw();

DisplayModeList listDisplayModes();
std::string displayModeText(const DisplayMode& mode);

int32_t addScreen();
// The screen at a registered index; any other index ends the program with the range-check
// report naming the call and the index.
Screen& screenAt(int32_t index);
// Switches at once to a screen the application registered; returns at once while no window
// is open. A transition still playing first ends as its last frame would. Asked for from the
// handlers another switch fires, the switch is held and made once that one has finished,
// from the screen it made current; a vetoed switch drops it. Only the outermost switch
// starts the frame loop, once every held switch has been made.
void switchScreenNow(int32_t index);
// The range-check report for `call` unless `index` is a registered screen's.
void checkScreenIndex(const char* call, int32_t index);
// The same for a screen the application may switch to: the transition screen is the engine's.
void checkApplicationScreen(const char* call, int32_t index);
void nudgePointer();

// The pieces of a switch that the transition switch shares with the immediate one.
// True (and `request` held, replacing any held one) while another switch fires its handlers.
bool holdWhileSwitching(const HeldSwitch& request);
// Marks the start of a switch's handler firings.
void beginSwitch();
// After the target's onEnter: the current screen (if any) is told in its onLeave and may veto;
// otherwise `index` becomes current, a redraw is requested and the pointer nudged. False when
// vetoed.
bool leaveAndMakeCurrent(int32_t index);
// Ends a switch begun with beginSwitch: a vetoed one (made false) drops what it held. The
// outermost switch then makes the held switches in turn and, if `made`, starts the loop.
void finishSwitch(bool made);
// Ends a playing transition as its last frame would (through endTransition); nothing otherwise.
void endPlayingTransition();

// Pointer and cursor. Without a cursor picture, show and hide read the pointer position and
// show or hide the system pointer; with one they only set the flag, and the loop draws the
// picture (alpha-blended) at the pointer plus the offsets on frames without other input.
void showCursor();
void hideCursor();
// Sets cursorVisible as a transition leaves it; without a cursor picture the system pointer
// is shown or hidden to match, where it stands.
void restoreCursorVisible(int32_t visible);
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

// Screenshots. The window's current picture as an opaque PNG file (written under a temporary
// name and renamed): -1 on success, 0 on failure with pngWriteFailureReason() saying why.
int32_t takeScreenshot(const char* path);
// Takes one into the working folder, named "screenshot-YYYYMMDD-HHMMSS-mmm.png" by the local
// time, and returns the line to show: "Screenshot saved to <full path>" or "Screenshot not
// saved: <reason>". Games bind it to a key (the demo and the gallery to F12). A web page
// keeps no files, so there it takes none and says so.
std::string takeTimedScreenshot();

}  // namespace kst
