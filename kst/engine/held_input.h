#pragma once
// The held keys and buttons, kept from the events the frame loop takes.

#include "platform/event.h"

namespace kst {

// Notes a key or button going down or up, whether or not a screen will see the event;
// a lost focus lets go of everything, since the window hears no release while unfocused.
// Keys are held per physical key (scan code and Event::extended), and isKeyDown answers for
// a code while either key that carries it is held.
void noteHeldInput(const Event& event);

// The same for gamepads (gamepad.cpp): connections, buttons and axes, and a lost focus.
void noteGamepadInput(const Event& event);

}  // namespace kst
