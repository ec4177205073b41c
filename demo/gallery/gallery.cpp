/*
 * Plays transitions between two pictures on a screen of the gallery's own, so that their time can
 * be held and stepped. All handlers share the one object behind galleryState, whose first call
 * also attaches loadGallery to the engine's start; runGallery therefore calls it before starting
 * the engine. Playing, pausing, stepping and changing a running transition all go through beginAt,
 * which begins the transition afresh and moves its tween to a given second. Each update takes
 * input first, then holds the paused moment or steps the transition, and at the end the incoming
 * picture becomes the one at rest.
 */
#include "demo/gallery/gallery.h"

#include <algorithm>

#include "kst/transition/kinds/transition.h"
#include "kst/engine/engine.h"
#include "demo/transition_names.h"
#include "kst/transition/extra/extra_transitions.h"
#include "kst/imaging/draw.h"
#include "kst/transition/switching/switching.h"

namespace gallery {

namespace {

constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

constexpr int32_t BUILT_IN_KINDS = demo::BUILT_IN_TRANSITIONS;
// The list of extra kinds in kindAt must have this many entries, in the order of the names table,
// because kindCount lets positions run that far.
constexpr int32_t EXTRA_KINDS = demo::TRANSITION_NAME_COUNT - BUILT_IN_KINDS;

const char* const DIRECTION_NAMES[] = {"right", "left", "down", "up", "down-right", "down-left", "up-right", "up-left"};
constexpr int32_t DIRECTIONS = 8;

// A name's position is the number handed to beginTransition and easingFunction, so the order must
// match the engine's ids.
const char* const EASING_NAMES[] = {
    "linear",      "in quad",     "out quad",        "in-out quad",  "in expo",    "out expo",   "in-out expo",
    "in bounce",   "out bounce",  "in-out bounce",   "in elastic",   "out elastic", "in-out elastic",
    "in back",     "out back",    "in-out back",     "in circ",      "out circ",   "in-out circ",
    "in sine",     "out sine",    "in-out sine",     "in cubic",     "out cubic",  "in-out cubic"};
constexpr int32_t EASINGS = 25;

// The remainder keeps the sign of the value, so count is added before a second remainder: with
// count 8, -1 gives -1, then 7, and 8 gives 0. Count must be positive.
int32_t wrapped(int32_t value, int32_t count) { return ((value % count) + count) % count; }

int32_t fieldSize(Field field) {
    switch (field) {
        case FIELD_KIND: return kindCount();
        case FIELD_DIRECTION: return DIRECTIONS;
        case FIELD_EASING: return EASINGS;
        default: return DURATION_COUNT;
    }
}

int32_t& fieldOf(Choice& choice, Field field) {
    switch (field) {
        case FIELD_KIND: return choice.kind;
        case FIELD_DIRECTION: return choice.direction;
        case FIELD_EASING: return choice.easing;
        default: return choice.duration;
    }
}

// Both pictures rendered as a switch renders the two screens: window-sized, opaque black,
// the screen drawn over it.
void renderTransitionPictures() {
    const Gallery& state = galleryState();
    for (kst::Image* image : {&kst::outgoingImage(), &kst::incomingImage()})
        kst::create(*image, WINDOW_WIDTH, WINDOW_HEIGHT, OPAQUE_BLACK, 32);
    drawPicture(state.shown, kst::outgoingImage());
    drawPicture(1 - state.shown, kst::incomingImage());
}

// The tween takes its time from the clock: a start that far back puts it `seconds` in.
void holdTweenAt(double seconds) {
    // Without a tween, or with a finished one, nothing is moved. Otherwise, at clock 100 and 0.5
    // seconds, the start becomes 99.5.
    kst::Tween* tween = kst::transitionTween();
    if (tween && tween->finished == 0) tween->startTime = kst::clockSeconds() - seconds;
}

// Begins the chosen transition and puts it `seconds` in at once.
void beginAt(double seconds) {
    Gallery& state = galleryState();
    // A restart midway keeps the pictures already rendered, since the picture at rest changes only
    // when a transition ends.
    if (!state.running) renderTransitionPictures();
    const Choice& choice = state.choice;
    kst::beginTransition(kindAt(choice.kind), choice.direction, choice.easing, durationSeconds());
    state.running = true;
    holdTweenAt(seconds);
    // Brings the tween's values up to the moved start now, so that transitionTime and the drawing
    // in this frame already show the new moment.
    if (kst::Tween* tween = kst::transitionTween()) kst::updateTween(*tween);
}

// The transition has ended: the incoming picture is the one at rest.
void finishTransition() {
    Gallery& state = galleryState();
    state.running = false;
    state.paused = false;
    state.shown = 1 - state.shown;
    // With running cleared, drawGallery draws the picture at rest directly; the next beginAt from
    // rest creates these two again.
    kst::release(kst::outgoingImage());
    kst::release(kst::incomingImage());
}

void registerGalleryScreen() {
    Gallery& state = galleryState();
    state.screen = kst::addScreen();
    kst::Screen& screen = kst::screenAt(state.screen);
    kst::add(screen.onUpdate, updateGallery);
    kst::add(screen.onRender, drawGallery);
}

struct StartUpHook {
    StartUpHook() { kst::add(kst::engineState().onStart, loadGallery); }
};

}  // namespace

int32_t kindCount() { return BUILT_IN_KINDS + EXTRA_KINDS; }

int32_t kindAt(int32_t position) {
    // Relies on the built-in kinds having consecutive ids from fade on. With eight of them,
    // position 9 reads extra[1], the iris. The position is not checked; changeChoice keeps it in
    // range.
    if (position < BUILT_IN_KINDS) return kst::TRANSITION_FADE + position;
    const int32_t extra[] = {kst::dissolveTransition(), kst::irisTransition(), kst::pixelateTransition(),
                             kst::clockWipeTransition()};
    return extra[position - BUILT_IN_KINDS];
}

const char* kindName(int32_t position) { return demo::TRANSITION_NAMES[position]; }

const char* directionName(int32_t direction) { return DIRECTION_NAMES[wrapped(direction, DIRECTIONS)]; }
const char* easingName(int32_t easing) { return EASING_NAMES[wrapped(easing, EASINGS)]; }

Gallery& galleryState() {
    static Gallery state;
    // A local static is constructed once, so later calls do not attach loadGallery again.
    static const StartUpHook hook;
    return state;
}

void runGallery() {
    galleryState();
    kst::setWindowTitle(WINDOW_TITLE);
    kst::startEngine(WINDOW_WIDTH, WINDOW_HEIGHT, 0, kst::WINDOW_NO_FULL_SCREEN_TOGGLE);
}

void loadGallery() {
    Gallery& state = galleryState();
    registerGalleryScreen();
    // Pictures and font must be loaded before the switch, because the frames are drawn inside that
    // call.
    for (int32_t i = 0; i < 2; ++i) kst::loadFromFile(state.pictures[i], PICTURE_PATHS[i]);
    kst::loadFontFile(state.font, FONT_PATH);
    kst::switchScreen(state.screen, kst::TRANSITION_NONE, 0, 0, 0);  // runs the frame loop
}

void drawPicture(int32_t index, kst::Image& target) {
    kst::drawOnto(galleryState().pictures[index], target, 0, 0, 0, 0, 0, 0, kst::BLEND_COPY);
}

// The transition (or the picture at rest), the choice over it.
void drawGallery(kst::Image& target) {
    const Gallery& state = galleryState();
    if (state.running)
        kst::drawRunningTransition(target);
    else
        drawPicture(state.shown, target);
    drawOverlay(target);
}

float durationSeconds() { return DURATIONS[galleryState().choice.duration]; }

double transitionTime() {
    const Gallery& state = galleryState();
    if (!state.running) return 0;
    if (state.paused) return state.pausedTime;
    const kst::Tween* tween = kst::transitionTween();
    // A running transition without a tween counts as being at its end.
    return tween ? tween->elapsed : durationSeconds();
}

void changeChoice(Field field, int32_t delta) {
    Gallery& state = galleryState();
    int32_t& value = fieldOf(state.choice, field);
    value = wrapped(value + delta, fieldSize(field));
    if (!state.running) return;
    // The duration read here is already the new one: at 1.5 s of 2 s, going back to 1 s continues
    // at 1.0 s.
    const double seconds = std::min(transitionTime(), static_cast<double>(durationSeconds()));
    // Stored as well, since updateGallery holds the tween at pausedTime in each paused frame.
    if (state.paused) state.pausedTime = seconds;
    beginAt(seconds);
}

void play() {
    Gallery& state = galleryState();
    const double from = state.running && state.paused ? state.pausedTime : 0;
    state.paused = false;
    beginAt(from);
}

void togglePause() {
    Gallery& state = galleryState();
    if (state.paused) {
        play();
        return;
    }
    // Read before paused is set, because from then on transitionTime answers with pausedTime
    // itself.
    state.pausedTime = state.running ? transitionTime() : 0;
    state.paused = true;
    beginAt(state.pausedTime);
}

void updateGallery(float, int32_t kind, kst::Event& event) {
    handleInput(kind, event);
    Gallery& state = galleryState();
    kst::requestRedraw();  // the plot's dot and the paused frame are drawn every frame
    if (!state.running) return;
    // Before the tweens advance in this frame, as the switch's transition screen steps.
    if (state.paused)
        holdTweenAt(state.pausedTime);
    else if (kst::stepRunningTransition())
        finishTransition();
}

void stepTime(int32_t steps) {
    Gallery& state = galleryState();
    // Being paused implies a running transition: togglePause starts one, and finishTransition
    // clears both flags.
    if (!state.paused) return;
    state.pausedTime = std::clamp(state.pausedTime + steps * TIME_STEP, 0.0, static_cast<double>(durationSeconds()));
    beginAt(state.pausedTime);
}

}  // namespace gallery
