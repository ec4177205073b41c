#pragma once
// Inside the engine: the frame loop, the checks on screen indices, the steps of a switch that
// the transition switch (kst/transition/switching) shares with the immediate one, and the
// state they keep. Not installed: a game never calls these.

#include <cstdint>

#include "kst/engine/engine.h"

namespace kst {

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

struct EngineInternals {
    // Switch sequences: a switch asked for from the handlers that a switch fires is held
    // (the last asked wins) and made once that switch has finished.
    int32_t switching = 0;   // -1 while a switch fires its handlers
    int32_t sequencing = 0;  // -1 while the outermost switch makes the held ones
    HeldSwitch heldSwitch;
    // Ends the playing transition as its last frame would; installed with the transition screen.
    void (*endTransition)() = nullptr;
    // -1 once the loop has taken a pointer move or enter: pointerX, pointerY are then where
    // the pointer is, and only then may the engine move it.
    int32_t pointerKnown = 0;
    // -1 while the last startEngine could not open the window, so a test runner can say so.
    int32_t windowRefused = 0;
};

// The engine's own state beside engineState(), as long-lived.
EngineInternals& engineInternals();

// The frame loop; started by the first switch, at most once per program. Returns at once
// while no window is open or no screen is current; closes the window when the loop ends.
void runLoop();

// The range-check report for `call` unless `index` is a registered screen's.
void checkScreenIndex(const char* call, int32_t index);
// The same for a screen the application may switch to: the transition screen is the engine's.
void checkApplicationScreen(const char* call, int32_t index);

// After a switch: moves the pointer one pixel and back to where it is, so the new screen gets
// pointer moves in its first frames. Nothing while the loop has not yet seen where it is.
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

// Sets cursorVisible as a transition leaves it; without a cursor picture the system pointer
// is shown or hidden to match, where it stands.
void restoreCursorVisible(int32_t visible);

}  // namespace kst
