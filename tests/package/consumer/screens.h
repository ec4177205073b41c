#pragma once
// Two screens: a red title, faded in from black, and a blue level, pushed in by Space on the
// title. On the level the arrow keys move a player at a speed in pixels per second, and the
// player collects the coin by touching it. Escape anywhere quits.

#include <cstdint>

namespace mygame {

inline constexpr uint32_t TITLE_COLOUR = 0xFFC00000;
inline constexpr uint32_t LEVEL_COLOUR = 0xFF0000C0;
inline constexpr double PLAYER_SPEED = 120;  // pixels per second

extern int32_t title;
extern int32_t level;

struct LevelState {
    double playerX = 40;  // the player's top-left corner, in window pixels
    double playerY = 232;
    bool coinCollected = false;
};
LevelState& levelState();

// What main does: registers the game's start-up and starts the engine, which runs the frame
// loop until the game quits.
void run();

}  // namespace mygame
