/*
 * Steers a disc around a window and shows the stick's position in a corner. The start handler
 * prepares two disc pictures and attaches update and render to a new screen. From then on update
 * turns input and elapsed time into a position and a flash countdown, and render only reads them.
 * Both work on the single Sprite that sprite() hands out, so nothing is passed between them
 * directly.
 */
#include "gamepad_sprite.h"

#include <algorithm>
#include <cmath>

#include "kst/engine/engine.h"
#include "kst/engine/gamepad.h"
#include "kst/imaging/draw.h"
#include "kst/imaging/image.h"
#include "kst/math/rounding.h"

namespace gamepad_sprite {

namespace {

constexpr uint32_t BACKGROUND = 0xFF1B2433;
constexpr uint32_t GRID = 0xFF243045;
constexpr uint32_t SPRITE_COLOR = 0xFF3FC6A8;
constexpr uint32_t FLASH_COLOR = 0xFFFFE066;
constexpr int32_t MARKER_BOX = 64;  // the stick's marker moves within this square, bottom right

kst::Image disc[2];  // the sprite, and its flash

// A filled disc with a soft edge, on see-through pixels.
void makeDisc(kst::Image& image, uint32_t color) {
    kst::create(image, SPRITE_SIZE, SPRITE_SIZE, 0x00000000, 32);
    const double r = SPRITE_SIZE / 2.0;
    for (int32_t y = 0; y < SPRITE_SIZE; ++y)
        for (int32_t x = 0; x < SPRITE_SIZE; ++x) {
            // Distance from the pixel's centre to the disc's centre; the last pixel before the
            // radius of 24 fades out. Pixel (0, 23) lies 23.505 away, so its cover is 0.495 and
            // its alpha 126, while the corners get no cover and stay see-through.
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
            const double cover = std::clamp(r - d, 0.0, 1.0);
            if (cover > 0) kst::setPixel(image, {x, y}, (static_cast<uint32_t>(cover * 255) << 24) | (color & 0xFFFFFF));
        }
}

// The way to go: the left stick, or else the d-pad or the arrow keys.
double direction(int32_t axis, int32_t backButton, int32_t onButton, int32_t backKey, int32_t onKey) {
    const double stick = kst::gamepadAxis(0, axis);
    // Any deflection of the stick wins outright; buttons and keys count only when it reads exactly
    // 0.
    if (stick != 0) return stick;
    const bool back = kst::isGamepadButtonDown(0, backButton) != 0 || kst::isKeyDown(backKey) != 0;
    const bool on = kst::isGamepadButtonDown(0, onButton) != 0 || kst::isKeyDown(onKey) != 0;
    // Opposite directions held together cancel out to 0.
    return (on ? 1 : 0) - (back ? 1 : 0);
}

void update(float elapsed, int32_t kind, kst::Event& event) {
    Sprite& s = sprite();
    const double dx = direction(kst::GAMEPAD_AXIS_LEFT_X, kst::GAMEPAD_BUTTON_DPAD_LEFT, kst::GAMEPAD_BUTTON_DPAD_RIGHT,
                                kst::SCAN_LEFT, kst::SCAN_RIGHT);
    const double dy = direction(kst::GAMEPAD_AXIS_LEFT_Y, kst::GAMEPAD_BUTTON_DPAD_UP, kst::GAMEPAD_BUTTON_DPAD_DOWN,
                                kst::SCAN_UP, kst::SCAN_DOWN);
    // Scaling by elapsed keeps the speed independent of the call rate: full travel for 0.5 s moves
    // 120 pixels. The top-left corner stays within 0 to 592 across and 0 to 432 down, so the whole
    // disc remains visible.
    s.x = std::clamp(s.x + SPEED * dx * elapsed, 0.0, double{WIDTH - SPRITE_SIZE});
    s.y = std::clamp(s.y + SPEED * dy * elapsed, 0.0, double{HEIGHT - SPRITE_SIZE});
    // Counted down before the button is looked at, so a new press gets its full 0.2 s.
    s.flash = std::max(0.0, s.flash - elapsed);
    if (kind == kst::GAMEPAD_BUTTON_DOWN && event.pad == 0 && event.padButton == kst::GAMEPAD_BUTTON_SOUTH) {
        s.flash = 0.2;
        kst::rumbleGamepad(0, 0.3f, 0.6f, 0.15f);
    }
    if (kind == kst::KEY_DOWN && event.scanCode == kst::SCAN_ESCAPE) kst::quit(0);
}

void render(kst::Image& target) {
    kst::drawBox(target.buffer, 0, 0, WIDTH - 1, HEIGHT - 1, BACKGROUND, 1);
    for (int32_t x = 0; x < WIDTH; x += 32) kst::drawBox(target.buffer, x, 0, x, HEIGHT - 1, GRID, 1);
    for (int32_t y = 0; y < HEIGHT; y += 32) kst::drawBox(target.buffer, 0, y, WIDTH - 1, y, GRID, 1);
    const Sprite& s = sprite();
    kst::drawOnto(disc[s.flash > 0 ? 1 : 0], target, kst::roundToInt32(s.x), kst::roundToInt32(s.y), 0, 0, 0, 0,
                  kst::BLEND_ALPHA);
    // The stick's marker: a square in a box, grey while no pad is plugged in.
    const int32_t left = WIDTH - MARKER_BOX - 16, top = HEIGHT - MARKER_BOX - 16;
    const bool pad = kst::isGamepadConnected(0) != 0;
    kst::drawBox(target.buffer, left, top, left + MARKER_BOX, top + MARKER_BOX, pad ? 0xFF34425C : 0xFF2A2F38, 1);
    // A travel of 26 plus the marker's half size of 5 makes 31, which keeps it inside the box's
    // half width of 32.
    const int32_t mx = left + MARKER_BOX / 2 + kst::roundToInt32(kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X) * 26);
    const int32_t my = top + MARKER_BOX / 2 + kst::roundToInt32(kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_Y) * 26);
    kst::drawBox(target.buffer, mx - 5, my - 5, mx + 5, my + 5, pad ? SPRITE_COLOR : 0xFF6B7280, 1);
    // Each frame asks for the next, so the picture keeps moving without waiting for an event.
    kst::requestRedraw();
}

void start() {
    makeDisc(disc[0], SPRITE_COLOR);
    makeDisc(disc[1], FLASH_COLOR);
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onUpdate, update);
    kst::add(kst::screenAt(screen).onRender, render);
    kst::add(kst::engineState().onQuit, [] {
        kst::release(disc[0]);
        kst::release(disc[1]);
    });
    kst::switchScreenNow(screen);
}

}  // namespace

// Built on the first call; every caller shares and may change the same object.
Sprite& sprite() {
    static Sprite instance;
    return instance;
}

void runGamepadSprite() {
    // Must be registered before startEngine, which does not return until the program ends.
    kst::add(kst::engineState().onStart, start);
    kst::setWindowTitle("Kestrune gamepad sprite");
    kst::startEngine(WIDTH, HEIGHT, 0, kst::WINDOW_NO_FULL_SCREEN_TOGGLE);
}

}  // namespace gamepad_sprite
