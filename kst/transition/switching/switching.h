#pragma once
// Switching screens, at once or through a transition. For a transition the screen being
// left and the screen being entered render into the two transition pictures, and the
// engine's hidden transition screen is current while it plays: it draws the transition each
// frame, drops the frame's input, and when the transition has ended hands over to the
// target. The target's onEnter and the left screen's onLeave fire at the switch, nothing at
// the end.
//
// A module of its own on top of the engine and the transitions: the transitions step with
// tweens, which the engine's loop drives, so the engine itself cannot call them.

#include <cstdint>

#include "kst/engine/engine.h"
#include "platform/event.h"

namespace kst {

// Makes screen `index` current: a screen the application registered, never the transition
// screen (either ends the program with the range-check report naming this call and the
// index). Kind 0 switches at once (switchScreenNow); kinds 1…8 play that transition in
// `direction` on the curve `easing` for `duration` seconds (NaN, infinite or negative counts
// as 0: the transition ends at its first step), in this order: the target's onEnter; both
// pictures made anew, window-sized and opaque black; the current screen (if any) renders the
// outgoing one and may veto in its onLeave, which abandons the switch; the target renders the
// incoming one; the custom cursor is saved and hidden; the transition begins and the
// transition screen becomes current. When the pictures cannot be allocated the switch is
// made at once instead, after the onEnter. Returns at once while no window is open.
//
// Switches asked for during a switch. A switch made while a transition plays first ends that
// one at once, as its last frame would (pictures released, cursor restored, its target
// current), and then switches. A switch (this one or switchScreenNow) asked for from the
// handlers that a switch fires (onEnter, onLeave, onRender) is held and made as soon as that
// switch has finished, from the screen it made current; if several are asked for, the last
// one is made, and a vetoed switch drops it. So every screen whose onEnter ran and that
// became current gets its onLeave, and the cursor setting after any sequence of switches is
// the one from before the first. The first switch starts the frame loop once every held
// switch has been made, outside every handler the switches fire, and returns when the loop
// has ended.
// Without a registered transition screen every switch is immediate.
void switchScreen(int32_t index, int32_t kind, int32_t direction, int32_t easing, float duration);

// Registers the transition screen, attaches its two handlers and lets the engine end a
// playing transition (an immediate switch or an accepted quit does). Hooked to the engine's
// onInit when the program starts, so that it gets index 0.
void registerTransitionScreen();

// The transition screen's handlers: the update steps the transition (its arguments are not
// used, so input is dropped) and hands over once it has ended; the render draws it.
void transitionScreenUpdate(float elapsed, int32_t kind, Event& event);
void transitionScreenRender(Image& target);

}  // namespace kst
