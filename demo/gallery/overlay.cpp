// What the gallery draws over the transition: the choice with its buttons at the top, the
// keys at the bottom, and the easing curve with the transition's moment on it.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "demo/gallery/gallery.h"
#include "kst/animation/easing/easing.h"
#include "kst/font/text.h"
#include "kst/imaging/draw.h"

namespace gallery {

namespace {

constexpr uint32_t BAND_COLOUR = 0xB0000000;  // translucent black
constexpr uint32_t BUTTON_COLOUR = 0xFFFFFFFF, PRESSED_COLOUR = 0xFF3070C0;
constexpr uint32_t CURVE_COLOUR = 0xFFFFFFFF, GUIDE_COLOUR = 0xFF707070, DOT_COLOUR = 0xFFFF4030;
constexpr int32_t BUTTON_SIZE = 18;
constexpr int32_t COLUMN_X[] = {8, 328}, ROW_Y[] = {6, 28};
// The first column spans x 8 to 312 and the second 328 to 632, which leaves 8 px at both window
// edges.
constexpr int32_t FIELD_WIDTH = 304;  // from the "<" button's left to the ">" button's right edge

// The buttons "<" and ">" of each field: kind and direction on the first row, easing and
// duration on the second.
struct ButtonTable {
    Button entries[2 * FIELD_COUNT];
    constexpr ButtonTable() : entries() {
        for (int32_t field = 0; field < FIELD_COUNT; ++field) {
            // Even fields go to the left column, and each pair of fields shares a row. The
            // duration, field 3, gets its "<" at (328, 28) and its ">" at x 328 + 304 - 18 = 614.
            // drawChoice places the texts by the same formula, so the two must change together.
            const int32_t x = COLUMN_X[field % 2], y = ROW_Y[field / 2];
            entries[2 * field] = {{x, y, BUTTON_SIZE, BUTTON_SIZE}, static_cast<Field>(field), -1};
            entries[2 * field + 1] = {
                {x + FIELD_WIDTH - BUTTON_SIZE, y, BUTTON_SIZE, BUTTON_SIZE}, static_cast<Field>(field), 1};
        }
    }
};
constexpr ButtonTable BUTTONS;

// The plot's curve box inside PLOT_AREA: values −0.5…1.5 from bottom to top.
constexpr int32_t CURVE_LEFT = 8, CURVE_TOP = 22, CURVE_WIDTH = 124, CURVE_HEIGHT = 80;
constexpr double LOWEST_VALUE = -0.5, VALUE_RANGE = 2.0;

// Progress 0 falls on the first column, 8, and progress 1 on the last, 131; hence the width less
// one.
int32_t curveX(double progress) { return CURVE_LEFT + static_cast<int32_t>(std::lround(progress * (CURVE_WIDTH - 1))); }
// Subtracting from 1 turns the value upside down, as y grows downwards: value 0 gives 81.25, so
// row 81, and value 1 gives 41.75, so row 42. Curves that overshoot -0.5…1.5 are held at the box's
// edge.
int32_t curveY(double value) {
    const double y = CURVE_TOP + (CURVE_HEIGHT - 1) * (1 - (value - LOWEST_VALUE) / VALUE_RANGE);
    return std::clamp(static_cast<int32_t>(std::lround(y)), CURVE_TOP, CURVE_TOP + CURVE_HEIGHT - 1);
}

void text(kst::Image& target, const char* line, int32_t x, int32_t y) {
    kst::drawFontTextOnImage(galleryState().font, line, target, x, y, kst::BLEND_ALPHA);
}

void drawBand(kst::Image& target, kst::Image& band, int32_t y, int32_t height) {
    // The strip is made on first use and kept for later frames; only another height makes it anew.
    if (!band.buffer || band.height != height) kst::create(band, WINDOW_WIDTH, height, BAND_COLOUR, 32);
    kst::drawOnto(band, target, 0, y, 0, 0, 0, 0, kst::BLEND_ALPHA);
}

// The value a transition's tween has at `seconds` of `duration` on the curve.
double curveValue(int32_t easing, double seconds, double duration) {
    // From the end on the value is 1, whatever the curve function would return there.
    if (seconds >= duration) return 1;
    return kst::easingFunction(easing)(0, seconds, duration, 0, 1);
}

// The panel with guides at 0 and 1 and the curve as a line of vertical runs.
void makePlot(kst::Image& plot, int32_t easing) {
    kst::create(plot, PLOT_AREA.width, PLOT_AREA.height, BAND_COLOUR, 32);
    for (double guide : {0.0, 1.0})
        kst::drawBox(plot.buffer, CURVE_LEFT, curveY(guide), CURVE_LEFT + CURVE_WIDTH - 1, curveY(guide), GUIDE_COLOUR,
                     1);
    // Starting at the curve's own first row keeps the first column to a single point instead of a
    // line from elsewhere.
    int32_t previous = curveY(curveValue(easing, 0, 1));
    for (int32_t i = 0; i < CURVE_WIDTH; ++i) {
        // With a duration of 1 the seconds are the progress, i / 123. Each column is filled from
        // the previous row to this one, so a jump from row 81 to row 60 leaves no gap in the line.
        const int32_t y = curveY(curveValue(easing, i / static_cast<double>(CURVE_WIDTH - 1), 1));
        kst::drawBox(plot.buffer, CURVE_LEFT + i, std::min(previous, y), CURVE_LEFT + i, std::max(previous, y),
                     CURVE_COLOUR, 1);
        previous = y;
    }
}

void drawPlot(kst::Image& target) {
    Gallery& state = galleryState();
    // plottedEasing starts at -1, which no choice has, so the first draw makes the plot. Later
    // frames reuse it until the easing changes.
    if (state.plottedEasing != state.choice.easing) {
        makePlot(state.plot, state.choice.easing);
        state.plottedEasing = state.choice.easing;
    }
    kst::drawOnto(state.plot, target, PLOT_AREA.x, PLOT_AREA.y, 0, 0, 0, 0, kst::BLEND_ALPHA);
    const double duration = durationSeconds(), seconds = transitionTime();
    char label[48];
    std::snprintf(label, sizeof label, "%.3f / %.1f s%s", seconds, duration, state.paused ? "  ||" : "");
    // The label and the dot change with time, so they go onto the target and not into the kept
    // plot image.
    text(target, label, PLOT_AREA.x + CURVE_LEFT, PLOT_AREA.y + 3);
    // The durations on offer are all above zero, so the division holds. At 1 s of 2 s the offset
    // is 61.5, rounded to 62, which puts the dot at 492 + 8 + 62 = 562.
    const int32_t x = PLOT_AREA.x + curveX(seconds / duration);
    const int32_t y = PLOT_AREA.y + curveY(curveValue(state.choice.easing, seconds, duration));
    kst::drawBox(target.buffer, x - 2, y - 2, x + 2, y + 2, DOT_COLOUR, 1);
}

void drawButton(kst::Image& target, const Button& button, bool pressed) {
    const kst::Rect& area = button.area;
    // drawBox takes the last pixel and not a size: a button at x 8 with width 18 ends at 25.
    const int32_t right = area.x + area.width - 1, bottom = area.y + area.height - 1;
    // The fill comes first so that the frame and the mark stay visible on it.
    if (pressed) kst::drawBox(target.buffer, area.x, area.y, right, bottom, PRESSED_COLOUR, 1);
    kst::drawBox(target.buffer, area.x, area.y, right, bottom, BUTTON_COLOUR, 0);
    const char* mark = button.delta < 0 ? "<" : ">";
    const kst::BitmapFont& font = galleryState().font;
    text(target, mark, area.x + (area.width - kst::fontTextWidth(font, mark)) / 2,
         area.y + (area.height - kst::fontTextHeight(font, mark)) / 2);
}

void drawChoice(kst::Image& target) {
    const Gallery& state = galleryState();
    const Choice& choice = state.choice;
    // The rows are indexed by Field, so the loop below can place them by number. A text longer
    // than 63 characters is cut.
    char values[FIELD_COUNT][64];
    std::snprintf(values[FIELD_KIND], sizeof values[0], "Kind: %s", kindName(choice.kind));
    std::snprintf(values[FIELD_DIRECTION], sizeof values[0], "Direction: %s", directionName(choice.direction));
    std::snprintf(values[FIELD_EASING], sizeof values[0], "Easing: %s", easingName(choice.easing));
    std::snprintf(values[FIELD_DURATION], sizeof values[0], "Duration: %.1f s", durationSeconds());
    for (int32_t field = 0; field < FIELD_COUNT; ++field)
        text(target, values[field], COLUMN_X[field % 2] + BUTTON_SIZE + 8, ROW_Y[field / 2]);
    // A button stays marked until the mouse button is released, even when the pointer has left it.
    for (int32_t i = 0; i < buttonCount(); ++i) drawButton(target, buttons()[i], i == state.pressedButton);
}

}  // namespace

const Button* buttons() { return BUTTONS.entries; }
int32_t buttonCount() { return 2 * FIELD_COUNT; }

bool onOverlay(int32_t x, int32_t y) {
    // Rows 52 to 439 are free apart from the plot; input.cpp takes a click there as one on the
    // picture.
    return y < TOP_BAND_HEIGHT || y >= BOTTOM_BAND_TOP || kst::contains(PLOT_AREA, x, y) != 0;
}

void drawOverlay(kst::Image& target) {
    Gallery& state = galleryState();
    // Each band is drawn before its text, since blending it afterwards would darken the letters.
    drawBand(target, state.band, 0, TOP_BAND_HEIGHT);
    drawChoice(target);
    drawBand(target, state.bottomBand, BOTTOM_BAND_TOP, WINDOW_HEIGHT - BOTTOM_BAND_TOP);
    text(target, "Space play   P pause   Left/Right step   Down/Up 8 steps   Esc quit", 8, BOTTOM_BAND_TOP + 3);
    text(target, "Q/W kind   A/S direction   Z/X easing   -/= duration   or click < >", 8, BOTTOM_BAND_TOP + 21);
    drawPlot(target);
}

}  // namespace gallery
