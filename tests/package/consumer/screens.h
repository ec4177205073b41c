#pragma once
// Two screens: a red title and a blue level. Space on the title goes to the level,
// Escape anywhere quits.

#include <cstdint>

namespace mygame {

extern int32_t title;
extern int32_t level;

// The engine's onStart handler: registers both screens and switches to the title, which
// runs the frame loop until the game quits.
void start();

}  // namespace mygame
