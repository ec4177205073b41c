#pragma once
// Asteroids: a ship turned and thrust by the arrow keys, firing on Space at polygon rocks that
// split when hit, in fixed steps drawn between the last two states. A title screen, the field
// and a game-over screen, with transitions between them; P pauses under a dimmed field.

#include <cstdint>
#include <vector>

namespace asteroids {

struct Body {
    double x = 0, y = 0, previousX = 0, previousY = 0;  // after the last step, and before it
    double vx = 0, vy = 0;
};

struct Rock {
    Body body;
    double radius = 0;
    double spin = 0, angle = 0, previousAngle = 0;  // degrees
    std::vector<double> corners;                    // each corner's distance, as a part of the radius
};

struct Bullet {
    Body body;
    double secondsLeft = 0;
};

struct GameState {
    Body ship;
    double angle = 0, previousAngle = 0;  // degrees, clockwise from pointing up
    std::vector<Rock> rocks;
    std::vector<Bullet> bullets;
    int32_t score = 0, lives = 3;
    int32_t wave = 0;
    double invulnerableSeconds = 0;
    bool paused = false;
    bool ready = false;  // set by the field's one-shot first-frame handler
    uint32_t random = 1;
};

// The screens' indices, given out as the game starts.
extern int32_t title, field, gameOver;

// What main does once the window is open: loads the sounds from `soundFolder`, adds the
// screens and fades the title in (which runs the frame loop until quit).
void start(const char* soundFolder);
// main's whole body, for the tests: startEngine at 640 x 480 with start on onStart.
void run(const char* soundFolder);

GameState& state();
// How many times each sound was played, for the tests.
int32_t firedSounds();
int32_t hitSounds();

}  // namespace asteroids
