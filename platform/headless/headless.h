#pragma once
// Controls of the headless backend, for tests: the window is an in-memory framebuffer,
// events are queued by the test, and the clock only moves when the test (or a sleep) moves it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/text_input.h"

namespace kst::headless {

// Back to a closed window, an empty queue, the pointer at (0, 0), the clock at 0 and EVERY
// setting below at its default, the sleep scale included (back to 0.001 s per millisecond):
// call it first, then set the clock and the sleep scale.
void reset();

// When false, openWindow fails (windowFramebuffer stays null). Default true.
void setWindowAvailable(bool available);

void queueEvent(const Event& event);
// Queues what the player types as TEXT_INPUT events (split as splitTextInput splits), as a
// platform does: only while text input is started. Returns how many events were queued.
int32_t typeText(const char* text);
// Sets the input method's unfinished text, as textComposition reports it (while started).
void composeText(const char* text);
// Where setTextInputArea last put the text being typed.
void textInputArea(int32_t& x, int32_t& y, int32_t& width, int32_t& height);
int32_t queuedEventCount();

void setClock(double seconds);
void advanceClock(double seconds);
// Seconds the clock moves per millisecond slept; default 0.001, so each frame's sleep of
// 1 ms moves the clock by 1 ms.
void setSleepScale(double secondsPerMillisecond);

// Puts the pointer somewhere without queuing a move, as if it had been there all along.
void placePointer(int32_t x, int32_t y);
void setPointerButtons(int32_t buttons);
void setPointerWheel(int32_t wheel);
bool systemPointerVisible();

void setDisplayModes(std::vector<std::pair<int32_t, int32_t>> modes);

// Gamepads a test plugs in, presses and moves; each call queues what a backend would (a
// button already down, or an axis that moves within the dead zone, queues nothing).
// connectGamepad gives the pad's number: its old one when a pad of the same identity (the
// name, unless one is given) was plugged in before; -1 when all GAMEPAD_LIMIT are taken.
int32_t connectGamepad(const std::string& name, const std::string& identity = "");
void disconnectGamepad(int32_t pad);
void setGamepadButton(int32_t pad, int32_t button, bool down);
void setGamepadAxis(int32_t pad, int32_t axis, float value);  // raw, before the dead zone
bool gamepadPluggedIn(int32_t pad);
// The last rumble asked of a pad (all 0 when none was).
struct Rumble {
    float low = 0, high = 0, seconds = 0;
};
Rumble lastRumble(int32_t pad);

std::string windowTitle();
int32_t windowFlags();
int32_t presentedFrames();  // how many times unlockPage has shown the framebuffer
int32_t pageLockDepth();

// Audio: a virtual device driven by the clock. It opens at the format set here (default
// 48000 frames per second, 256-frame buffers) and pulls one buffer each time the clock
// reaches that buffer's start, counted from the clock at opening: by clock time t it has
// pulled floor((t - opened) · rate / buffer) + 1 buffers. A jump of the clock pulls at most
// one minute of sound; the rest of the jump is skipped.
void setAudioDeviceAvailable(bool available);  // when false, openAudioDevice fails. Default true.
void setAudioDeviceFormat(int32_t rate, int32_t bufferFrames);
const std::vector<float>& audioOutput();  // every frame pulled since opening, left and right
void clearAudioOutput();                  // forgets them; the output then starts at the next pull
int64_t audioFramesPulled();              // frames pulled since opening, cleared or not
void loseAudioDevice();  // as if unplugged: it stops pulling for good and opens no more

}  // namespace kst::headless
