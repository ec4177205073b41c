#pragma once
// The Kestrune transition gallery: every transition kind, direction, easing curve and
// duration, chosen with keys or small buttons and played between two of the demo's pictures.
// The choice is written at the top in the engine's bitmap font; a small plot shows the easing
// curve with a dot that follows the transition's time. Space plays; P pauses, and while
// paused the arrow keys step the transition through its time, so any frame can be looked at.
//
// Written on the public API only, as a game would be. It plays a transition the way the
// engine's switch does (both pictures rendered, beginTransition, one draw and one step a
// frame), but on its own screen, so that it can hold and step the transition's time, which a
// switch does not offer. Like the demo it is a library without a backend: the program links
// a window backend, the tests the headless one. It reads images/ and fonts/ by relative path.

#include <cstdint>

#include "kst/font/bitmap_font.h"
#include "kst/math/geometry.h"
#include "kst/imaging/image.h"
#include "platform/event.h"

namespace gallery {

inline constexpr const char* WINDOW_TITLE = "Kestrune transition gallery";
inline constexpr int32_t WINDOW_WIDTH = 640;
inline constexpr int32_t WINDOW_HEIGHT = 480;
inline constexpr const char* PICTURE_PATHS[2] = {"images/background2.png", "images/background3.png"};
inline constexpr const char* FONT_PATH = "fonts/small.kbf";

// One step of the paused time; exact in binary, so stepped times add up exactly.
inline constexpr double TIME_STEP = 1.0 / 32;
inline constexpr int32_t LONG_STEP = 8;  // steps taken by Up and Down
inline constexpr float DURATIONS[] = {0.5f, 1.0f, 2.0f, 4.0f};
inline constexpr int32_t DURATION_COUNT = 4;

// What can be chosen, each an index into its list.
enum Field : int32_t { FIELD_KIND, FIELD_DIRECTION, FIELD_EASING, FIELD_DURATION, FIELD_COUNT };

// The kinds in the order the gallery offers them: the eight built-in kinds, then the four
// extra ones.
int32_t kindCount();
int32_t kindAt(int32_t position);
const char* kindName(int32_t position);
const char* directionName(int32_t direction);
const char* easingName(int32_t easing);

struct Choice {
    int32_t kind = 0;           // position in the gallery's kind list (0: fade)
    int32_t direction = 0;      // TransitionDirection
    int32_t easing = 0;         // Easing id
    int32_t duration = 2;       // index into DURATIONS
};

// A small button drawn by the program: "<" or ">" beside a field.
struct Button {
    kst::Rect area;
    Field field;
    int32_t delta;  // -1 or 1
};

struct Gallery {
    kst::Image pictures[2];
    kst::BitmapFont font{""};
    Choice choice;
    int32_t shown = 0;        // the picture at rest, and the outgoing one of a transition
    bool running = false;     // a transition is installed
    bool paused = false;
    double pausedTime = 0;    // seconds into the transition while paused
    int32_t screen = -1;
    int32_t pointerX = -1, pointerY = -1;  // from the last pointer move
    int32_t pressedButton = -1;            // a mouse button went down on this one
    bool pressedPicture = false;           // a mouse button went down on the picture
    kst::Image band, bottomBand;  // the translucent strips under the text
    kst::Image plot;          // the easing curve, remade when the easing changes
    int32_t plottedEasing = -1;
};

Gallery& galleryState();

// The program entry up to the exit: titles the window and starts the engine; returns once the
// gallery has ended (at once when no window opens).
void runGallery();

// The engine's onStart handler: registers the gallery's screen, loads the two pictures and the
// font, and switches to the screen, which runs the frame loop.
void loadGallery();

// Picture `index` (0 or 1) as the gallery shows it: copied at (0, 0) onto `target`, the same at
// rest and in the transition's pictures (an alpha draw of an opaque picture is not exact).
void drawPicture(int32_t index, kst::Image& target);

// Choosing: moves `field` by `delta` through its list, wrapping around. A transition that is
// running begins again with the new choice at the same moment, paused or playing as it was.
void changeChoice(Field field, int32_t delta);
// Space: plays the transition from its start, or on from the paused moment.
void play();
// P: pauses a playing transition where it is, pauses at the start when none runs, or plays on.
void togglePause();
// While paused: moves the transition's time by `steps` × TIME_STEP, held within its duration.
void stepTime(int32_t steps);
// Seconds into the running transition (0 when none runs).
double transitionTime();
float durationSeconds();

// The screen's handlers. The update takes the frame's key or mouse event, then steps a
// playing transition (ending it once it has ended) or holds a paused one at its moment.
void updateGallery(float elapsed, int32_t kind, kst::Event& event);
// Keys: Escape quits, Space plays, P pauses; Left and Right step the paused time by one step,
// Down and Up by LONG_STEP; Q and W, A and S, Z and X, Minus and Equals move the kind, the
// direction, the easing and the duration back and on. Any mouse button released on the
// button it went down on moves that button's field; released on the picture it went down on
// (outside the bands and the plot), it plays as Space does, for a page on a touch screen.
void handleInput(int32_t kind, const kst::Event& event);
void drawGallery(kst::Image& target);

// Where the choice, the buttons, the plot and the keys' help are drawn: everything else of the
// window is the transition (or the picture at rest) alone.
inline constexpr int32_t TOP_BAND_HEIGHT = 52;
inline constexpr int32_t BOTTOM_BAND_TOP = 440;
inline constexpr kst::Rect PLOT_AREA = {492, 326, 140, 108};  // x, y, width, height
const Button* buttons();
int32_t buttonCount();
// The point lies on the bands or the plot.
bool onOverlay(int32_t x, int32_t y);
// Draws the bands, the text, the buttons and the plot with its dot.
void drawOverlay(kst::Image& target);

}  // namespace gallery
