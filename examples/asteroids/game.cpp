// Asteroids, written from the README: drawSprite, fillPolygon, drawText, sounds, a fixed step
// drawn interpolated, transitions between three screens and a one-shot handler.

#include "game.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

#include "kst/animation/easing/easing.h"
#include "kst/audio/audio.h"
#include "kst/draw2d/shapes.h"
#include "kst/draw2d/sprite.h"
#include "kst/engine/engine.h"
#include "kst/engine/fixed_step.h"
#include "kst/engine/gamepad.h"
#include "kst/engine/frame_pacing.h"
#include "kst/font/default_font.h"
#include "kst/font/text.h"
#include "kst/transition/kinds/transition.h"
#include "kst/transition/switching/switching.h"

namespace asteroids {

int32_t title = -1, field = -1, gameOver = -1;

namespace {

constexpr double kWidth = 640, kHeight = 480;
constexpr double kPi = 3.14159265358979323846;
// Distances are in pixels. Drag takes away 0.6 of the speed per second, so steady thrust levels
// off near 260 / 0.6, about 433 pixels a second.
constexpr double kTurnDegreesPerSecond = 240, kThrust = 260, kDrag = 0.6, kBulletSpeed = 420;

// The one game in progress: enterField replaces it, the field's update changes it and the
// renderers only read it. It is kept when a game ends, so renderGameOver can still show the score.
GameState game;
kst::FixedStep physics;
kst::Image ship;
kst::Sound fireSound, hitSound;
// hits counts broken rocks and lost ships alike, as both play hitSound. A new game keeps both
// counts; start sets them to 0.
int32_t fired = 0, hits = 0;

// A small generator of the game's own, so a game plays the same from the same seed.
double nextRandom() {
    // Unsigned overflow wraps at 2^32 and is part of the generator. Dropping the low 8 bits leaves
    // 24, so dividing by 2^24 gives 0 up to but not including 1. From the state 1 the next is
    // 1015568748, which gives about 0.236.
    game.random = game.random * 1664525u + 1013904223u;
    return (game.random >> 8) / 16777216.0;
}

double radians(double degrees) { return degrees * kPi / 180; }

void wrap(Body& body) {
    // Both states move together, so the drawn position does not sweep across the field.
    const double dx = body.x < 0 ? kWidth : body.x >= kWidth ? -kWidth : 0;
    const double dy = body.y < 0 ? kHeight : body.y >= kHeight ? -kHeight : 0;
    // A body going from x 636 to 643 ends with x 3 and previousX -4, still 7 pixels apart. One
    // shift is enough as long as a step moves a body less than the field's size.
    body.x += dx, body.previousX += dx, body.y += dy, body.previousY += dy;
}

void move(Body& body, double seconds) {
    // Saved before the move, because between draws from this position towards the new one.
    body.previousX = body.x, body.previousY = body.y;
    body.x += body.vx * seconds, body.y += body.vy * seconds;
    wrap(body);
}

// With an interpolation of 0.25, a value that went from 100 to 104 is drawn at 101.
double between(double previous, double now) { return previous + (now - previous) * kst::fixedStepInterpolation(physics); }

Rock makeRock(double x, double y, double radius) {
    Rock rock;
    // Previous and current start equal, so a new rock is not drawn sweeping in from 0, 0.
    rock.body.x = rock.body.previousX = x;
    rock.body.y = rock.body.previousY = y;
    // Smaller rocks can be faster: 30 to 90 pixels a second at radius 40, up to 150 at 20 and up
    // to 270 at 10. The order of the nextRandom calls in this function matters, since changing it
    // changes the game a seed gives.
    const double heading = nextRandom() * 2 * kPi, speed = 30 + nextRandom() * 60 * (40 / radius);
    rock.body.vx = std::cos(heading) * speed, rock.body.vy = std::sin(heading) * speed;
    rock.radius = radius;
    rock.spin = (nextRandom() - 0.5) * 120;
    // Eleven corners at 0.7 to 1 of the radius give the uneven outline. drawRock has room for 16,
    // so a higher count here must stay within that.
    for (int32_t i = 0; i < 11; ++i) rock.corners.push_back(0.7 + nextRandom() * 0.3);
    return rock;
}

// Also used after a lost life, when the rocks stay where they are. One may lie over the middle, so
// the ship gets 2 seconds in which step skips its collision test.
void placeShip() {
    game.ship = Body{kWidth / 2, kHeight / 2, kWidth / 2, kHeight / 2, 0, 0};
    game.angle = game.previousAngle = 0;
    game.invulnerableSeconds = 2;
}

void startWave() {
    ++game.wave;
    // The wave is counted up first, so wave 1 has three rocks and wave 2 has four. Even ones start
    // on the top edge, odd ones on the left.
    for (int32_t i = 0; i < 2 + game.wave; ++i) {
        // Along the edges, away from the ship in the middle.
        const double along = nextRandom();
        game.rocks.push_back(i % 2 == 0 ? makeRock(along * kWidth, 0, 40) : makeRock(0, along * kHeight, 40));
    }
}

void newGame() {
    // Also clears paused and ready and puts the generator back to 1, so each new game opens with
    // the same rocks.
    game = GameState{};
    placeShip();
    startWave();
}

// Runs from -0.8 at the left edge through 0 at x 320 to 0.8 at the right, so a sound is not panned
// fully to one side.
float panAt(double x) { return static_cast<float>(x / kWidth * 1.6 - 0.8); }

void fire() {
    // At most six bullets fly at once; a further press is dropped without a sound or a count.
    if (game.bullets.size() >= 6) return;
    Bullet bullet;
    const double a = radians(game.angle);
    // Starts 14 pixels from the ship's centre, just beyond the nose at 12. As 0 degrees is up and
    // y grows downwards, the direction is sin for x and minus cos for y; 90 degrees fires to the
    // right.
    bullet.body.x = bullet.body.previousX = game.ship.x + std::sin(a) * 14;
    bullet.body.y = bullet.body.previousY = game.ship.y - std::cos(a) * 14;
    bullet.body.vx = game.ship.vx + std::sin(a) * kBulletSpeed;
    bullet.body.vy = game.ship.vy - std::cos(a) * kBulletSpeed;
    // From a ship at rest this is a range of 1.1 * 420 = 462 pixels, less than the field's width.
    bullet.secondsLeft = 1.1;
    game.bullets.push_back(bullet);
    kst::playSound(fireSound, 0.5f, panAt(game.ship.x));
    ++fired;
}

bool touches(const Body& a, const Body& b, double distance) {
    const double dx = a.x - b.x, dy = a.y - b.y;
    // Comparing squares spares the square root. Bodies exactly the given distance apart do not
    // touch.
    return dx * dx + dy * dy < distance * distance;
}

void breakRock(size_t index) {
    // A copy, since the erase and the push_backs below would leave a reference pointing at another
    // rock or at freed memory.
    const Rock rock = game.rocks[index];
    game.rocks.erase(game.rocks.begin() + static_cast<std::ptrdiff_t>(index));
    // Radius 40 scores 20, 20 scores 50 and 10 scores 100, and the smallest is not split. A large
    // rock cleared completely is worth 20 + 2 * 50 + 4 * 100 = 520.
    game.score += rock.radius > 30 ? 20 : rock.radius > 15 ? 50 : 100;
    if (rock.radius > 15)
        for (int32_t i = 0; i < 2; ++i) game.rocks.push_back(makeRock(rock.body.x, rock.body.y, rock.radius / 2));
    kst::playSound(hitSound, 0.9f, panAt(rock.body.x));
    ++hits;
}

// Input ---------------------------------------------------------------------------------
// The keys, or any pad: the left stick or the d-pad turns, d-pad up or the right trigger
// thrusts, the south button (A) fires and Start pauses or starts.

bool anyPadHolds(int32_t button) {
    for (int32_t pad = 0; pad < kst::gamepadCount(); ++pad)
        if (kst::isGamepadButtonDown(pad, button) != 0) return true;
    return false;
}

// -1 (full left) … 1 (full right).
double turning() {
    // Left and right held together cancel out. Keys, d-pads and sticks are summed and then
    // clamped, so a held key with a stick at 0.5 makes 1.5 but turns at 1.
    double turn = (kst::isKeyDown(kst::SCAN_RIGHT) != 0 ? 1 : 0) - (kst::isKeyDown(kst::SCAN_LEFT) != 0 ? 1 : 0);
    turn += (anyPadHolds(kst::GAMEPAD_BUTTON_DPAD_RIGHT) ? 1 : 0) - (anyPadHolds(kst::GAMEPAD_BUTTON_DPAD_LEFT) ? 1 : 0);
    for (int32_t pad = 0; pad < kst::gamepadCount(); ++pad) turn += kst::gamepadAxis(pad, kst::GAMEPAD_AXIS_LEFT_X);
    return std::clamp(turn, -1.0, 1.0);
}

bool thrusting() {
    if (kst::isKeyDown(kst::SCAN_UP) != 0 || anyPadHolds(kst::GAMEPAD_BUTTON_DPAD_UP)) return true;
    // Thrust is on or off: a trigger past 0.3 gives all of it, and a lighter pull gives none.
    for (int32_t pad = 0; pad < kst::gamepadCount(); ++pad)
        if (kst::gamepadAxis(pad, kst::GAMEPAD_AXIS_RIGHT_TRIGGER) > 0.3f) return true;
    return false;
}

// The kind is tested first, so a scan code is compared only on a key-down event and a pad button
// only on a button-down event. turning and thrusting poll held input instead.
bool pressed(int32_t kind, const kst::Event& event, int32_t scanCode, int32_t padButton) {
    return (kind == kst::KEY_DOWN && event.scanCode == scanCode) ||
           (kind == kst::GAMEPAD_BUTTON_DOWN && event.padButton == padButton);
}

void steerShip(double seconds) {
    // The angle is left to grow past 360 or below 0. Wrapping it alone would make the interpolated
    // ship spin back through a whole circle at the seam.
    game.previousAngle = game.angle;
    game.angle += turning() * kTurnDegreesPerSecond * seconds;
    if (thrusting()) {
        game.ship.vx += std::sin(radians(game.angle)) * kThrust * seconds;
        game.ship.vy -= std::cos(radians(game.angle)) * kThrust * seconds;
    }
    // A step of 1/60 s takes off 1 percent of the speed. Thrust and drag come before the move, so
    // this step's position already uses the new velocity.
    game.ship.vx -= game.ship.vx * kDrag * seconds, game.ship.vy -= game.ship.vy * kDrag * seconds;
    move(game.ship, seconds);
}

// One fixed step; false once the game has ended.
bool step(double seconds) {
    // The ship and rocks move before the bullets are tested, so hits are judged on this step's
    // positions.
    steerShip(seconds);
    game.invulnerableSeconds = std::max(0.0, game.invulnerableSeconds - seconds);
    for (Rock& rock : game.rocks) {
        move(rock.body, seconds);
        rock.previousAngle = rock.angle, rock.angle += rock.spin * seconds;
    }
    // The index advances only when the bullet stays, as an erase moves the next bullet into the
    // same place.
    for (size_t b = 0; b < game.bullets.size();) {
        Bullet& bullet = game.bullets[b];
        move(bullet.body, seconds);
        bullet.secondsLeft -= seconds;
        bool hitRock = false;
        // breakRock changes game.rocks, so the loop goes by index and stops at the first hit. A
        // bullet breaks one rock at most and does not go on to the halves it has just made.
        for (size_t r = 0; r < game.rocks.size() && !hitRock; ++r)
            if (touches(bullet.body, game.rocks[r].body, game.rocks[r].radius)) breakRock(r), hitRock = true;
        if (hitRock || bullet.secondsLeft <= 0)
            game.bullets.erase(game.bullets.begin() + static_cast<std::ptrdiff_t>(b));
        else
            ++b;
    }
    // Comes after the bullets, so the step that breaks the last rock also brings the next wave.
    if (game.rocks.empty()) startWave();
    if (game.invulnerableSeconds > 0) return true;
    // The reach is a little less than the rock's radius, for its uneven outline, plus 8 for the
    // ship: 40 pixels for a rock of 40, 16 for a rock of 10.
    for (const Rock& rock : game.rocks)
        if (touches(game.ship, rock.body, rock.radius * 0.8 + 8)) {
            kst::playSound(hitSound, 1.0f, panAt(game.ship.x), 0.6f);
            ++hits;
            // Otherwise the ship is put back and the step ends at once, so two overlapping rocks
            // cost one life, not two.
            if (--game.lives == 0) return false;
            placeShip();
            return true;
        }
    return true;
}

// Screens ---------------------------------------------------------------------------------

void drawCentered(kst::Image& target, const char* text, int32_t y, uint32_t color) {
    kst::drawText(target, text, (640 - kst::fontTextWidth(kst::defaultFont(), text)) / 2, y, color);
}

void drawRock(kst::Image& target, const Rock& rock, uint32_t fill, uint32_t edge) {
    // The count is not checked against this size, so a rock must have 16 corners or fewer.
    kst::PointD corners[16];
    const int32_t count = static_cast<int32_t>(rock.corners.size());
    const double x = between(rock.body.previousX, rock.body.x), y = between(rock.body.previousY, rock.body.y);
    const double turn = radians(between(rock.previousAngle, rock.angle));
    for (int32_t i = 0; i < count; ++i) {
        // Corners are spread evenly round the circle and each is pulled in by its own part of the
        // radius.
        const double a = turn + 2 * kPi * i / count, r = rock.radius * rock.corners[i];
        corners[i] = {x + std::cos(a) * r, y + std::sin(a) * r};
    }
    kst::fillPolygon(target, corners, count, fill);
    kst::drawPolyline(target, corners, count, 1.5, edge, true);
}

void drawShip(kst::Image& target, double x, double y, double angle, double scale) {
    kst::SpriteDraw how;
    // With the origin at the picture's middle, x and y name the ship's centre and it turns about
    // that point.
    how.originX = ship.width / 2.0, how.originY = ship.height / 2.0;
    how.x = x, how.y = y, how.angle = angle;
    how.scaleX = how.scaleY = scale;
    how.smooth = true;
    kst::drawSprite(ship, target, how);
}

void renderTitle(kst::Image& target) {
    kst::fillRectangle(target, 0, 0, kWidth, kHeight, 0xFF05081A);
    Rock rock;
    // Both positions are the same and the angles stay 0, so interpolation has nothing to shift and
    // the title does not depend on the field's step.
    rock.radius = 60, rock.body = Body{320, 170, 320, 170, 0, 0};
    rock.corners = {1, 0.8, 0.95, 0.75, 1, 0.85, 0.9, 0.7, 1, 0.8, 0.9};
    drawRock(target, rock, 0xFF4A4036, 0xFFB8A890);
    drawShip(target, 320, 300, 30, 2);
    drawCentered(target, "A S T E R O I D S", 60, 0xFFFFD37A);
    drawCentered(target, "Arrows or a pad turn and thrust, Space or A fires", 370, 0xFFC0C8E0);
    drawCentered(target, "Space to start, Escape to quit", 400, 0xFFFFFFFF);
}

void updateTitle(float, int32_t kind, kst::Event& event) {
    if (pressed(kind, event, kst::SCAN_SPACE, kst::GAMEPAD_BUTTON_START) || pressed(kind, event, kst::SCAN_SPACE, kst::GAMEPAD_BUTTON_SOUTH))
        kst::switchScreen(field, kst::TRANSITION_PUSH, kst::DIRECTION_LEFT, kst::EASE_OUT_CUBIC, 0.6f);
    if (pressed(kind, event, kst::SCAN_ESCAPE, kst::GAMEPAD_BUTTON_BACK)) kst::quit(0);
}

void renderField(kst::Image& target) {
    kst::fillRectangle(target, 0, 0, kWidth, kHeight, 0xFF05081A);
    for (const Rock& rock : game.rocks) drawRock(target, rock, 0xFF4A4036, 0xFFB8A890);
    for (const Bullet& bullet : game.bullets)
        kst::fillCircle(target, between(bullet.body.previousX, bullet.body.x), between(bullet.body.previousY, bullet.body.y),
                        2, 0xFFFFF0A0);
    // The ship blinks while it cannot be hit.
    if (game.invulnerableSeconds <= 0 || std::fmod(game.invulnerableSeconds, 0.4) >= 0.1)
        drawShip(target, between(game.ship.previousX, game.ship.x), between(game.ship.previousY, game.ship.y),
                 between(game.previousAngle, game.angle), 1);
    kst::drawText(target, ("Score: " + std::to_string(game.score)).c_str(), 10, 8, 0xFFFFFFFF);
    // The ship in play is counted too: three lives are drawn at x 600, 582 and 564.
    for (int32_t i = 0; i < game.lives; ++i) drawShip(target, 600 - i * 18, 20, 0, 0.6);
    if (game.paused) {
        // Drawn over the finished field and before the message, so the text keeps its full
        // brightness.
        kst::fillRectangle(target, 0, 0, kWidth, kHeight, 0x99000000);
        drawCentered(target, "Paused: P to go on, Escape for the title", 230, 0xFFFFFFFF);
    }
}

void firstFieldFrame(float, int32_t, kst::Event&) {
    // Once per visit: the step starts counting from the first frame the field is shown, not
    // from the transition's frames before it.
    physics = kst::makeFixedStep(60, 5);
    // Until this is set, updateField only handles pausing and leaving, so it does not advance a
    // step that has yet to be made for this visit.
    game.ready = true;
    // enterField adds the handler again on the next visit.
    kst::remove(kst::screenAt(field).onUpdate, firstFieldFrame);
}

void enterField() {
    // Leaving for the title gives up the game, since coming back starts a new one.
    newGame();
    kst::add(kst::screenAt(field).onUpdate, firstFieldFrame);
}

void updateField(float elapsed, int32_t kind, kst::Event& event) {
    // Pausing and leaving are handled before the check below, so both work while the game is
    // paused.
    if (pressed(kind, event, kst::SCAN_P, kst::GAMEPAD_BUTTON_START)) game.paused = !game.paused;
    if (pressed(kind, event, kst::SCAN_ESCAPE, kst::GAMEPAD_BUTTON_BACK)) {
        kst::switchScreen(title, kst::TRANSITION_FADE, 0, kst::EASE_LINEAR, 0.5f);
        return;
    }
    // Time that passes while paused is not given to the fixed step, so the game does not catch up
    // on it afterwards.
    if (game.paused || !game.ready) return;
    // Fired before the steps, so the new bullet already moves in those run by this call.
    if (pressed(kind, event, kst::SCAN_SPACE, kst::GAMEPAD_BUTTON_SOUTH)) fire();
    for (int32_t n = kst::advanceFixedStep(physics, elapsed); n > 0; --n)
        if (!step(kst::fixedStepSeconds(physics))) {
            kst::switchScreen(gameOver, kst::TRANSITION_FADE, 0, kst::EASE_IN_OUT_SINE, 1.0f);
            // Drops the steps still due. Another one could take lives from 0 to -1, which step
            // does not see as the end.
            return;
        }
}

void renderGameOver(kst::Image& target) {
    kst::fillRectangle(target, 0, 0, kWidth, kHeight, 0xFF1A0508);
    drawCentered(target, "Game over", 180, 0xFFFF8060);
    drawCentered(target, ("Score: " + std::to_string(game.score)).c_str(), 220, 0xFFFFFFFF);
    drawCentered(target, "Space for the title", 300, 0xFFC0C8E0);
}

void updateGameOver(float, int32_t kind, kst::Event& event) {
    if (pressed(kind, event, kst::SCAN_SPACE, kst::GAMEPAD_BUTTON_SOUTH) || pressed(kind, event, kst::SCAN_ESCAPE, kst::GAMEPAD_BUTTON_START))
        kst::switchScreen(title, kst::TRANSITION_PUSH, kst::DIRECTION_RIGHT, kst::EASE_OUT_CUBIC, 0.6f);
}

void makeShipPicture() {
    kst::create(ship, 20, 24, 0x00000000, 32);
    // The nose is at the top of the transparent picture, which makes angle 0 point up as steerShip
    // and fire expect.
    kst::fillTriangle(ship, {10, 0}, {20, 24}, {0, 24}, 0xFFE0E8FF);
    kst::fillTriangle(ship, {10, 6}, {13, 16}, {7, 16}, 0xFF4080FF);
}

kst::Sound loadSoundFrom(const char* folder, const char* name) {
    const std::string path = std::string(folder) + "/" + name;
    kst::Sound sound = kst::loadSound(path.c_str());
    // A sound that fails to load is reported and still returned, without data, and the game starts
    // all the same.
    if (!sound.data) std::fprintf(stderr, "%s: %s\n", path.c_str(), kst::soundFailureReason());
    return sound;
}

}  // namespace

void start(const char* soundFolder) {
    fireSound = loadSoundFrom(soundFolder, "fire.wav");
    hitSound = loadSoundFrom(soundFolder, "hit.wav");
    makeShipPicture();
    fired = hits = 0;
    title = kst::addScreen();
    kst::add(kst::screenAt(title).onRender, renderTitle);
    kst::add(kst::screenAt(title).onUpdate, updateTitle);
    field = kst::addScreen();
    kst::add(kst::screenAt(field).onEnter, enterField);
    kst::add(kst::screenAt(field).onRender, renderField);
    kst::add(kst::screenAt(field).onUpdate, updateField);
    kst::setContinuousRedraw(field, -1);
    gameOver = kst::addScreen();
    kst::add(kst::screenAt(gameOver).onRender, renderGameOver);
    kst::add(kst::screenAt(gameOver).onUpdate, updateGameOver);
    // The three screens and their handlers are in place before this first switch, as a key press
    // on the title already needs the field.
    kst::switchScreen(title, kst::TRANSITION_FADE, 0, kst::EASE_IN_OUT_SINE, 0.8f);
}

void run(const char* soundFolder) {
    static const char* folder = nullptr;
    // The lambda captures nothing, so the folder reaches it through a static. The separate
    // assignment matters when run is called again, as an initialiser would take only the first
    // folder. Only the pointer is kept, so the string must last until start has run.
    folder = soundFolder;
    kst::add(kst::engineState().onStart, [] { start(folder); });
    kst::setWindowTitle("Kestrune asteroids");
    kst::startEngine(640, 480, 0, kst::WINDOW_NO_FULL_SCREEN_TOGGLE);
}

// The live game, not a copy: the tests change it through this reference to set up a collision.
GameState& state() { return game; }
int32_t firedSounds() { return fired; }
int32_t hitSounds() { return hits; }

}  // namespace asteroids
