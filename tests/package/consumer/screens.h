#pragma once
// Two screens: a red title, faded in from black, and a blue level, pushed in by Space on the
// title. Escape anywhere quits.

#include <cstdint>

namespace mygame {

extern int32_t title;
extern int32_t level;

// The engine's onStart handler: registers both screens and switches to the title, which
// runs the frame loop until the game quits.
void start();

}  // namespace mygame
