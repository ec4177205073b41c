#pragma once
// The Kestrune screen transitions demo: four pages in a ring, each a full-window picture, a
// caption and two arrow buttons tinted in the page's colour, with a custom cursor. Space,
// Backspace or a click on an arrow moves to the next or previous page with a random
// transition; Escape or closing the window ends the program.
//
// The demo is a library without a platform backend: the program links it with the SDL
// backend, the tests and the frame tool with the headless one. It reads its assets by
// relative path, so it runs from a folder holding images/ and fonts/.

#include <cstdint>

#include "kst/font/bitmap_font.h"
#include "kst/engine/engine.h"
#include "kst/event/event.h"
#include "kst/imaging/image.h"

namespace demo {

inline constexpr const char* WINDOW_TITLE = "Kestrune screen transitions demo";
inline constexpr int32_t WINDOW_WIDTH = 640;
inline constexpr int32_t WINDOW_HEIGHT = 480;
inline constexpr int32_t WINDOW_FLAGS = 4;  // the user cannot toggle full screen

inline constexpr int32_t PAGE_COUNT = 4;
inline constexpr float TRANSITION_SECONDS = 2.0f;  // every switch
inline constexpr int32_t CURSOR_OFFSET = 5;        // the cursor picture sits 5 px right of and below the pointer
inline constexpr int32_t BUTTON_MARGIN = 50;       // between a button and the window's left or right edge
inline constexpr int32_t BUTTON_IDLE_OPACITY = 200;
inline constexpr int32_t BUTTON_HOVER_OPACITY = 255;
inline constexpr uint32_t BUTTON_HIT_ALPHA = 100;  // a button reacts where its alpha is above this
inline constexpr int32_t CAPTION_Y = 40;

struct ArrowButton {
    int32_t x = 0;  // top-left corner in the window
    int32_t y = 0;
    int32_t width = 0;  // of `image`; 0 when its picture did not load
    int32_t height = 0;
    kst::Image image;      // the finished button: tinted disc with the arrow on it
    int32_t hovered = 0;   // -1 while the pointer is over it
    int32_t pressed = 0;   // -1 when a mouse button went down while it was hovered
};

// One page. Its pictures hold pixels only while the page is current or being switched to.
struct DemoScreen {
    int32_t index = -1;  // the engine's screen index
    kst::Image background;
    ArrowButton nextButton;
    ArrowButton previousButton;
};

// What tells the pages apart. Page numbers run from 0 to PAGE_COUNT − 1.
struct PageLook {
    const char* picture;
    uint32_t buttonColour;  // 0xAARRGGBB
    bool wave;              // the picture is waved on loading
    const char* caption;
    int32_t nextPage;
    int32_t previousPage;
};
const PageLook& pageLook(int32_t page);

struct Demo {
    DemoScreen screens[PAGE_COUNT];
    kst::Image cursorPicture;
    kst::BitmapFont captionFont{""};
    kst::EventList onRegisterScreens;  // the pages register here, in page order
    kst::EventList onBegin;            // fired once the pages, cursor and font are in place
};

// The demo's one state. Constructed at program start-up, which also attaches loadDemo to the
// engine's onStart.
Demo& demoState();

// The program entry up to the exit: attaches the pages' registration and beginDemo, titles the
// window and starts the engine, which returns once the demo has ended (at once when no window
// opens). The program then exits with status 1.
void runDemo();

// The engine's onStart handler: registers the four pages (engine indices follow the
// transition screen's 0), loads and shows the cursor picture, loads the caption font and fires
// onBegin, whose switch runs the frame loop; so it returns only when the demo ends.
void loadDemo();
// onBegin: to page 1.
void beginDemo();
// Switches to the engine screen `index` with a random kind (1…8), direction (0…7) and easing
// (0…24), drawn in that order, lasting TRANSITION_SECONDS.
void goToScreen(int32_t index);
// Builds a button from images/button.png turned grey, brightened by 30 and tinted by `colour`
// less 128 per channel, with images/arrow.png (mirrored when `flipped` is non-zero) drawn on
// it; its alpha is saved so that opacity changes always scale the picture's own alpha. Not
// hovered, not pressed. The position is the caller's.
void createArrowButton(ArrowButton& button, uint32_t colour, int32_t flipped);

// Page `page`'s registration handler: adds its engine screen and attaches the four handlers
// below to it.
using RegisterScreen = void (*)();
RegisterScreen registerScreen(int32_t page);

// The pages' handlers, for page 0…3.
void loadScreen(int32_t page);    // onEnter: picture and buttons
void unloadScreen(int32_t page);  // onLeave: releases them; never vetoes
void updateScreen(int32_t page, int32_t kind, const kst::Event& event);  // onUpdate: keys, hover, clicks
void drawScreen(int32_t page, kst::Image& target);                      // onRender

// The page shown on the engine screen `index`, or -1 for any other screen (the transition's).
int32_t pageOfScreen(int32_t index);

}  // namespace demo
