/*
 * Plays the platform's window, input, clock and rumble calls on in-memory state, so a program runs
 * without a screen or devices. Tests write that state through the headless functions and the
 * program reads it through the platform ones; events go into one queue, which pollEvent takes
 * from. Time moves without waiting: sleepMilliseconds, setClock and advanceClock change the clock,
 * then hand it to advanceAudio, so due sound is pulled before they return. State, queue, pad slots
 * and audio outlive a single test, so reset has to come before a test's own settings.
 */
#include "platform/headless/headless.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/common/display_mode_cursor.h"
#include "platform/common/event_queue.h"
#include "platform/common/pad_slots.h"
#include "platform/headless/headless_audio.h"

namespace kst {

namespace {

struct HeadlessState {
    bool windowAvailable = true;
    ImageBuffer* framebuffer = nullptr;
    std::string title;
    int32_t flags = 0;
    int32_t lockDepth = 0;
    int32_t presented = 0;
    double clock = 0;
    double sleepScale = 0.001;
    int32_t pointerX = 0, pointerY = 0, wheel = 0, buttons = 0;
    bool pointerVisible = true;
    std::vector<std::pair<int32_t, int32_t>> modes;
    DisplayModeCursor modeCursor;
    std::array<headless::Rumble, GAMEPAD_LIMIT> rumbles{};
    bool textInput = false;
    std::string composition;
    int32_t textArea[4] = {};
};

HeadlessState& state() {
    static HeadlessState instance;
    return instance;
}

// Apart from the rest so that reset can assign a fresh state (the queue holds a mutex).
EventQueue& queue() {
    static EventQueue instance;
    return instance;
}

// The deltas are taken before the stored position is overwritten: a move from (10, 10) to (15, 8)
// queues 5 and -2.
void movePointer(int32_t x, int32_t y) {
    HeadlessState& s = state();
    Event event{};
    event.kind = POINTER_MOVE;
    event.x = x;
    event.y = y;
    event.deltaX = x - s.pointerX;
    event.deltaY = y - s.pointerY;
    s.pointerX = x;
    s.pointerY = y;
    pushEvent(queue(), event);
}

}  // namespace

void openWindow(int32_t width, int32_t height, int32_t /*depth*/, int32_t /*pages*/, int32_t flags,
                int32_t /*refresh*/) {
    HeadlessState& s = state();
    // Opening while a window is open changes nothing, not even the flags.
    if (!s.windowAvailable || s.framebuffer) return;
    // Worked out wide, so a window too wide for any row simply fails to open.
    const int64_t pitch = (int64_t{width} * 4 + 15) & ~int64_t{15};
    // Rows are rounded up to 16 bytes: a width of 5 needs 20 bytes and gets a pitch of 32.
    if (pitch > INT32_MAX) return;
    s.framebuffer = allocateImageBuffer(width, height, 4, static_cast<int32_t>(pitch));
    s.flags = flags;
}

ImageBuffer* windowFramebuffer() { return state().framebuffer; }

// Closing twice is harmless, since std::free accepts null. Title, flags and frame count stay
// readable until reset.
void closeWindow() {
    HeadlessState& s = state();
    std::free(s.framebuffer);
    s.framebuffer = nullptr;
}

void setWindowTitle(const char* text) {
    state().title = std::string(text ? text : "").substr(0, WINDOW_TITLE_MAX);
}

void lockPage() { ++state().lockDepth; }

// Each unlock with a window open counts as a frame, nested or not: two locks and two unlocks
// present two. The depth stops at 0 when unlocks outnumber locks.
void unlockPage(int32_t, int32_t) {
    HeadlessState& s = state();
    if (s.lockDepth > 0) --s.lockDepth;
    if (s.framebuffer) ++s.presented;
}

int32_t pollEvent(Event& event) { return popEvent(queue(), event); }

void getPointer(int32_t& x, int32_t& y, int32_t& wheel, int32_t& buttons, int32_t& clip) {
    const HeadlessState& s = state();
    x = s.pointerX;
    y = s.pointerY;
    wheel = s.wheel;
    buttons = s.buttons;
    clip = 0;
}

void startTextInput() { state().textInput = true; }
// The composition goes too, so unfinished text does not turn up in the next round of typing.
void stopTextInput() {
    state().textInput = false;
    state().composition.clear();
}
int32_t textInputActive() { return state().textInput ? -1 : 0; }
void setTextInputArea(int32_t x, int32_t y, int32_t width, int32_t height) {
    int32_t* area = state().textArea;
    area[0] = x, area[1] = y, area[2] = width, area[3] = height;
}
// The pointer is into the stored string, so it holds only until the composition next changes.
const char* textComposition() { return state().composition.c_str(); }

// -1 keeps a value as it is: (-1, 40) moves only y, and -1 for both changes at most the visibility
// and queues no event.
void setPointer(int32_t x, int32_t y, int32_t visible, int32_t /*clip*/) {
    HeadlessState& s = state();
    if (visible != -1) s.pointerVisible = visible != 0;
    if (x == -1 && y == -1) return;
    movePointer(x == -1 ? s.pointerX : x, y == -1 ? s.pointerY : y);
}

int32_t nextDisplayMode(int32_t depth) {
    HeadlessState& s = state();
    // A positive depth starts the listing over; 0 or less carries on from where the last call left
    // the cursor.
    if (depth > 0) startDisplayModeListing(s.modeCursor, s.modes);
    return nextDisplayModeInListing(s.modeCursor);
}

double clockSeconds() { return state().clock; }

void sleepMilliseconds(int32_t milliseconds, int32_t /*mode*/) {
    if (milliseconds <= 0) return;
    // No thread waits here: at the default scale of 0.001, sleeping 20 ms adds 0.02 s to the clock
    // at once.
    state().clock += milliseconds * state().sleepScale;
    headless::advanceAudio(state().clock);
}

int32_t rumblePad(int32_t pad, float low, float high, float seconds) {
    // NaN needs its own test because it compares false with 0 and would pass as a duration.
    if (pad < 0 || pad >= GAMEPAD_LIMIT || std::isnan(seconds) || seconds <= 0) return 0;
    state().rumbles[pad] = {low, high, seconds};
    return -1;
}

// No mapping database: the test's pads report the standard layout already.
int32_t addPadMappings(const char*) { return 0; }
// Tests keep the clock they set: every frame sleeps its 1 ms, and every unlock shows the frame.
void sleepAfterFrame(int32_t /*frameRateLimit*/) { sleepMilliseconds(1, 1); }
int32_t lastFrameShown() { return -1; }
int32_t displayRefreshRate() { return 60; }

namespace headless {

void reset() {
    HeadlessState& s = state();
    // Freed before the assignment below, which overwrites the only stored pointer to the block. A
    // framebuffer pointer a test still holds is dead after this.
    std::free(s.framebuffer);
    s = HeadlessState{};
    clearEvents(queue());
    resetPadSlots();
    resetAudio();
}

int32_t connectGamepad(const std::string& name, const std::string& identity) {
    return connectPad(queue(), identity.empty() ? name : identity, name);
}
void disconnectGamepad(int32_t pad) { disconnectPad(queue(), pad); }
void setGamepadButton(int32_t pad, int32_t button, bool down) { reportPadButton(queue(), pad, button, down); }
void setGamepadAxis(int32_t pad, int32_t axis, float value) { reportPadAxis(queue(), pad, axis, value); }
bool gamepadPluggedIn(int32_t pad) {
    const std::vector<PadSlot>& slots = padSlots().slots;
    // The slot list can be shorter than GAMEPAD_LIMIT, so the number is checked against its real
    // size before indexing.
    return pad >= 0 && pad < static_cast<int32_t>(slots.size()) && slots[pad].connected;
}
Rumble lastRumble(int32_t pad) { return pad >= 0 && pad < GAMEPAD_LIMIT ? state().rumbles[pad] : Rumble{}; }

void setWindowAvailable(bool available) { state().windowAvailable = available; }
// The event is queued just as given: a POINTER_MOVE sent this way leaves the position that
// getPointer reports unchanged.
void queueEvent(const Event& event) {
    if (event.kind == FOCUS_LOST) forgetPadReports();  // as a window's backend does
    pushEvent(queue(), event);
}

int32_t typeText(const char* text) {
    if (!state().textInput || !text) return 0;
    std::vector<Event> events;
    const int32_t made = splitTextInput(text, events);
    for (const Event& event : events) pushEvent(queue(), event);
    return made;
}

void composeText(const char* text) {
    if (state().textInput) state().composition = text ? text : "";
}

void textInputArea(int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
    const int32_t* area = state().textArea;
    x = area[0], y = area[1], width = area[2], height = area[3];
}
int32_t queuedEventCount() {
    // The count belongs to the queue's guarded data, so it is read under the queue's lock.
    std::lock_guard guard(queue().lock);
    return queue().count;
}
// The clock may be set back; advanceAudio then pulls nothing until time passes the last buffer
// already pulled.
void setClock(double seconds) {
    state().clock = seconds;
    advanceAudio(seconds);
}
void advanceClock(double seconds) {
    state().clock += seconds;
    advanceAudio(state().clock);
}
void setSleepScale(double secondsPerMillisecond) { state().sleepScale = secondsPerMillisecond; }
// The next queued move measures its deltas from this position.
void placePointer(int32_t x, int32_t y) {
    state().pointerX = x;
    state().pointerY = y;
}
void setPointerButtons(int32_t buttons) { state().buttons = buttons; }
void setPointerWheel(int32_t wheel) { state().wheel = wheel; }
bool systemPointerVisible() { return state().pointerVisible; }
void setDisplayModes(std::vector<std::pair<int32_t, int32_t>> modes) { state().modes = std::move(modes); }
std::string windowTitle() { return state().title; }
int32_t windowFlags() { return state().flags; }
int32_t presentedFrames() { return state().presented; }
int32_t pageLockDepth() { return state().lockDepth; }

}  // namespace headless

}  // namespace kst
