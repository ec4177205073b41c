#pragma once
// Switching screens, at once or through a transition. For a transition the screen being left
// and the screen being entered render into the two transition pictures, and the engine's
// hidden transition screen is current while it plays (engineState().transitionPlaying is -1):
// it draws the transition each frame, drops the frame's input, and when the transition has
// ended hands over to the target. The target's onEnter and the left screen's onLeave fire at
// the switch, nothing at the end.
//
// Order of a switch from A to B with a transition: B.onEnter; both pictures made anew,
// window-sized and opaque black; A.onRender(outgoing); A.onLeave(B, veto), whose veto abandons
// the switch; B.onRender(incoming); the custom cursor saved and hidden; the transition begins.
//
// Switches asked for during a switch:
// - made while a transition plays (or from its kind's own step): that transition first ends at
//   once, as its last frame would (pictures released, cursor restored, its target current);
// - asked for from the handlers a switch fires (onEnter, onLeave, onRender): held and made once
//   that switch has finished, from the screen it made current; the last asked for wins, and a
//   vetoed switch drops it;
// so every screen whose onEnter ran and that became current gets its onLeave, and the cursor
// setting after any sequence of switches is the one from before the first. The first switch
// starts the frame loop once every held switch has been made, and returns when it has ended.

#include <cstdint>

#include "kst/engine/engine.h"
#include "platform/event.h"

namespace kst {

// Switching -----------------------------------------------------------------------------------
// Makes screen `index` current. Kind 0 (or no transition screen registered): switchScreenNow.
// Kinds 1…8 and a game's own: that transition in `direction` on the curve `easing` for
// `duration` seconds (NaN, infinite or negative: 0, it ends at its first step); made at once
// when the pictures cannot be allocated. The transition screen or an index not registered ends
// the program (range check naming this call); nothing happens while no window is open.
void switchScreen(int32_t index, int32_t kind, int32_t direction, int32_t easing, float duration);

// The transition screen -----------------------------------------------------------------------
// Registers it (index 0 when called from onInit, before the game's screens), attaches its two
// handlers and lets the engine end a playing transition. Attached to onInit at program start.
void registerTransitionScreen();
// Its update: steps the transition (input dropped) and hands over once it has ended.
void transitionScreenUpdate(float elapsed, int32_t kind, Event& event);
// Its render: draws the transition's current state.
void transitionScreenRender(Image& target);

}  // namespace kst
