#pragma once
// The engine: one process-wide state, the frame loop that pumps one window event per frame
// into the current screen, the screen registry and the immediate switch.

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
};

// The one engine of the program, constructed on first use.
Engine& engineState();

// Opens the window and fires onInit, then onStart. -1 on success or when already started,
// 0 when the window could not be opened. Returns only after the frame loop has ended (and
// closed the window) when an onStart handler made the first switch.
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

}  // namespace kst
