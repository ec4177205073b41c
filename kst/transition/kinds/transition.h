#pragma once
// Screen transitions: animated ways of replacing the picture of the screen being left
// (outgoingImage) by the picture of the screen being entered (incomingImage). Eight kinds are
// built in, and a game registers kinds of its own the same way (registerTransitionKind).
// Each built-in kind moves its numbers with one tween on an easing curve chosen by id, so
// every kind runs with every curve. A switch renders both pictures, calls beginTransition,
// and then each frame draws the running transition and steps it until the step reports the
// end. One transition runs at a time.

#include <cstdint>

#include "kst/animation/tween/tween.h"
#include "kst/imaging/image.h"

namespace kst {

enum TransitionKind : int32_t {
    TRANSITION_NONE = 0,                 // an immediate switch; never begun here
    TRANSITION_FADE = 1,                 // the incoming picture fades in over the outgoing one
    TRANSITION_SLIDE_IN = 2,             // the incoming picture slides in over the outgoing one
    TRANSITION_SLIDE_OUT = 3,            // the outgoing picture slides away, uncovering the incoming one
    TRANSITION_PUSH = 4,                 // the incoming picture pushes the outgoing one out, over black
    TRANSITION_ZOOM_IN = 5,              // the incoming picture grows from 2 × 2 at the centre
    TRANSITION_ZOOM_OUT = 6,             // the outgoing picture shrinks to 2 × 2 at the centre
    TRANSITION_INTERLEAVED_ROWS = 7,     // 10-pixel rows slide in, odd ones from the left
    TRANSITION_INTERLEAVED_COLUMNS = 8,  // 10-pixel columns slide in, odd ones from the top
};

// Where the moving picture travels (slides and push; the other kinds ignore it). Any other
// value moves nothing: every position stays at (0, 0) for the whole transition.
enum TransitionDirection : int32_t {
    DIRECTION_RIGHT = 0,
    DIRECTION_LEFT = 1,
    DIRECTION_DOWN = 2,
    DIRECTION_UP = 3,
    DIRECTION_DOWN_RIGHT = 4,
    DIRECTION_DOWN_LEFT = 5,
    DIRECTION_UP_RIGHT = 6,
    DIRECTION_UP_LEFT = 7,
};

inline constexpr int32_t TRANSITION_STRIP_SIZE = 10;  // rows or columns of the interleaved kinds

// The pictures --------------------------------------------------------------------------------
// Engine-wide and empty until a switch fills them at the window's size; the transitions only
// read them. W and H are their width and height.
Image& outgoingImage();  // the screen being left
Image& incomingImage();  // the screen being entered

// Kinds ---------------------------------------------------------------------------------------
// What each kind provides. The built-in kinds and a game's own kinds are all registered
// through this record and played the same way by beginTransition.
struct TransitionOperations {
    // Called by beginTransition once both pictures hold the screens, after the direction is
    // stored (transitionDirection). The built-in kinds allocate their tween (newKindTween)
    // with all values on the curve `easing`, set its start and end values from W, H and the
    // direction, and start it for `duration` seconds (startKindTween). No frame has been
    // drawn yet.
    void (*prepare)(int32_t easing, float duration);
    // Once a frame, before the tweens advance: requests a redraw and returns true once the
    // transition has ended (stepKindTween does both for a kind whose time is its tween's).
    bool (*step)();
    // Draws the transition's current state onto `target` (no buffer: the window). It must
    // cover the whole target: the window holds whatever the last frame left there.
    void (*draw)(Image& target);
};

// Kind ids: 1…8 are the built-in kinds; a game's own kinds get the ids from 9 up, in the
// order they are registered, up to TRANSITION_KIND_LIMIT − 1.
inline constexpr int32_t TRANSITION_FIRST_OWN_KIND = 9;
inline constexpr int32_t TRANSITION_KIND_LIMIT = 64;

// Why registerTransitionKind refused a kind (always below 0, so never a kind id).
enum TransitionKindRefusal : int32_t {
    TRANSITION_KIND_MISSING_OPERATION = -1,  // prepare, step or draw is null
    TRANSITION_KIND_TABLE_FULL = -2,         // every id below TRANSITION_KIND_LIMIT is taken
};

// The kind table ------------------------------------------------------------------------------
// A game's own kind, played from then on exactly like a built-in one (the same call order,
// input dropped and custom cursor hidden while it plays): its id, or a TransitionKindRefusal
// with nothing registered. The same operations twice give two ids; ids are never taken back.
// A transition ended early (a switch made while it plays, its own step's included) only loses
// its kind tween, so a kind keeping state of its own makes it anew in prepare.
int32_t registerTransitionKind(const TransitionOperations& operations);
const char* transitionKindRefusalText(int32_t refusal);  // a short phrase; "" for a kind id
int32_t lastTransitionKind();                            // the highest id (8 with none of the game's)
// A registered kind's operations; any other kind draws the incoming picture and ends at its
// first step, so a switch never stays on the transition.
const TransitionOperations& transitionOperations(int32_t kind);

// The kind tween (for a kind's operations) ----------------------------------------------------
// The tween every built-in kind animates with, destroyed with the transition that ends.
Tween& newKindTween(int32_t count, int32_t easing);  // fresh, `count` values on `easing`; set its ends
void startKindTween(float duration);                 // starts it for `duration` seconds
// A whole step: requests a redraw and, once the tween has finished (or has no values, or was
// never started, so it never would), destroys it and returns true.
bool stepKindTween();

// The running transition ----------------------------------------------------------------------
// Ends any running transition, stores the direction, prepares the kind, installs step and draw.
void beginTransition(int32_t kind, int32_t direction, int32_t easing, float duration);
// The installed step: true when the transition has ended (also when none runs), false when
// the step itself replaced it by another (a switch through a transition).
bool stepRunningTransition();
void drawRunningTransition(Image& target);  // the installed draw; nothing when none runs
int32_t transitionDirection();              // as beginTransition stored it
Tween* transitionTween();                   // the running kind's tween, null when none runs
int32_t transitionStripCount();             // ⌈H / 10⌉ (rows) or ⌈W / 10⌉ (columns), as last prepared

// Drawing for kinds ---------------------------------------------------------------------------
// Nearest-neighbour scaling of the whole of `image` into the rectangle (x, y, w, h) on
// `target`, as the zooms draw it; allocates only when the target outgrows every earlier one.
void drawScaled(const Image& image, Image& target, double x, double y, double w, double h);

}  // namespace kst
