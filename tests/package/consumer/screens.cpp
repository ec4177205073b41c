#include "screens.h"

#include "kst/animation/easing/easing.h"
#include "kst/animation/transition/transition.h"
#include "kst/engine/engine.h"
#include "kst/engine/gamepad.h"
#include "kst/imaging/draw.h"
#include "kst/math/rounding.h"
#include "kst/switching/switching.h"

namespace mygame {

int32_t title = -1;
int32_t level = -1;

namespace {

constexpr int32_t COIN_X = 400;
constexpr int32_t COIN_Y = 236;

// Each screen holds its pictures only while it is entered or shown.
kst::Image titlePicture;
kst::Image levelPicture;
kst::Image player;
kst::Image coin;

void enterTitle() { kst::create(titlePicture, 640, 480, TITLE_COLOUR, 32); }
void leaveTitle(int32_t, int32_t&) { kst::release(titlePicture); }

// The target is the window while the screen is shown, and a transition's picture while one
// plays: drawing into it is what makes the screen appear in the transition.
void renderTitle(kst::Image& target) { kst::drawOnto(titlePicture, target, 0, 0, 0, 0, 0, 0, kst::BLEND_COPY); }

void enterLevel() {
    levelState() = LevelState{};
    kst::create(levelPicture, 640, 480, LEVEL_COLOUR, 32);
    kst::create(player, 16, 16, 0xFFFFFFFF, 32);
    // A round coin: alpha only inside the circle, so its corners touch nothing.
    kst::create(coin, 8, 8, 0x00000000, 32);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            if ((2 * x - 7) * (2 * x - 7) + (2 * y - 7) * (2 * y - 7) <= 64) kst::setPixel(coin, {x, y}, 0xFFFFD700);
}

void leaveLevel(int32_t, int32_t&) {
    kst::release(levelPicture);
    kst::release(player);
    kst::release(coin);
}

// Positions are whole pixels: the player's place is rounded as the engine rounds, halves to even.
int32_t pixel(double position) { return kst::roundToInt32(position); }

void renderLevel(kst::Image& target) {
    const LevelState& state = levelState();
    kst::drawOnto(levelPicture, target, 0, 0, 0, 0, 0, 0, kst::BLEND_COPY);
    if (!state.coinCollected) kst::drawOnto(coin, target, COIN_X, COIN_Y, 0, 0, 0, 0, kst::BLEND_ALPHA);
    kst::drawOnto(player, target, pixel(state.playerX), pixel(state.playerY), 0, 0, 0, 0, kst::BLEND_ALPHA);
}

void quitOnEscape(float, int32_t kind, kst::Event& event) {
    if (kind == kst::KEY_DOWN && event.scanCode == kst::SCAN_ESCAPE) kst::quit(0);
}

void updateTitle(float, int32_t kind, kst::Event& event) {
    if (kind == kst::KEY_DOWN && event.scanCode == kst::SCAN_SPACE)
        kst::switchScreen(level, kst::TRANSITION_PUSH, kst::DIRECTION_LEFT, kst::EASE_OUT_CUBIC, 0.25f);
}

// Held keys (or the first pad's left stick) move the player by the elapsed time, so the speed
// does not depend on the frame rate.
void updateLevel(float elapsed, int32_t, kst::Event&) {
    LevelState& state = levelState();
    const double step = PLAYER_SPEED * elapsed;
    if (kst::isKeyDown(kst::SCAN_RIGHT) != 0) state.playerX += step;
    if (kst::isKeyDown(kst::SCAN_LEFT) != 0) state.playerX -= step;
    if (kst::isKeyDown(kst::SCAN_DOWN) != 0) state.playerY += step;
    if (kst::isKeyDown(kst::SCAN_UP) != 0) state.playerY -= step;
    state.playerX += step * kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X);
    state.playerY += step * kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_Y);
    if (!state.coinCollected &&
        kst::imagesOverlap(player, pixel(state.playerX), pixel(state.playerY), coin, COIN_X, COIN_Y, 0) != 0)
        state.coinCollected = true;
}

void start() {
    title = kst::addScreen();
    level = kst::addScreen();
    kst::Screen& titleScreen = kst::screenAt(title);
    kst::add(titleScreen.onEnter, enterTitle);
    kst::add(titleScreen.onLeave, leaveTitle);
    kst::add(titleScreen.onRender, renderTitle);
    kst::add(titleScreen.onUpdate, updateTitle);
    kst::add(titleScreen.onUpdate, quitOnEscape);
    kst::Screen& levelScreen = kst::screenAt(level);
    kst::add(levelScreen.onEnter, enterLevel);
    kst::add(levelScreen.onLeave, leaveLevel);
    kst::add(levelScreen.onRender, renderLevel);
    kst::add(levelScreen.onUpdate, updateLevel);
    kst::add(levelScreen.onUpdate, quitOnEscape);
    kst::switchScreen(title, kst::TRANSITION_FADE, 0, kst::EASE_LINEAR, 0.25f);
}

}  // namespace

LevelState& levelState() {
    static LevelState state;
    return state;
}

void run() {
    kst::add(kst::engineState().onStart, start);
    kst::startEngine(640, 480, 0, kst::WINDOW_NO_FULL_SCREEN_TOGGLE);
}

}  // namespace mygame
