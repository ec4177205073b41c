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

// Makes screen `index` current (not validated). Kind 0 switches at once (switchScreenNow);
// kinds 1…8 play that transition in `direction` on the curve `easing` for `duration`
// seconds, in this order: the target's onEnter; both pictures made anew, window-sized and
// opaque black; the current screen (if any) renders the outgoing one and may veto in its
// onLeave, which abandons the switch; the target renders the incoming one; the custom cursor
// is saved and hidden; the transition begins and the transition screen becomes current. The
// first switch starts the frame loop and returns when it has ended.
// A switch made while a transition plays first ends that one at once, as its last frame
// would (pictures released, cursor restored, its target current), and then switches.
// Without a registered transition screen every switch is immediate.
void switchScreen(int32_t index, int32_t kind, int32_t direction, int32_t easing, float duration);

// Registers the transition screen and attaches its two handlers. Hooked to the engine's
// onInit when the program starts, so that it gets index 0.
void registerTransitionScreen();

// The transition screen's handlers: the update steps the transition (its arguments are not
// used, so input is dropped) and hands over once it has ended; the render draws it.
void transitionScreenUpdate(float elapsed, int32_t kind, Event& event);
void transitionScreenRender(Image& target);

}  // namespace kst
