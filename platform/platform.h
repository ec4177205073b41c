#pragma once
// The platform layer: everything the engine needs from its window and run-time system.
// Two backends implement it (platform/sdl for a real window, platform/headless for tests);
// platform/common and platform/pixels hold the code both share.

#include <cstdint>
#include <cstdio>

#include "platform/event.h"
#include "platform/image_buffer.h"

namespace kst {

// Window flags for openWindow and startEngine, combined with |.
inline constexpr int32_t WINDOW_FULL_SCREEN = 1;            // the whole screen, at the desktop's mode
inline constexpr int32_t WINDOW_NO_FULL_SCREEN_TOGGLE = 4;  // Alt+Enter does not switch window and full screen
inline constexpr int32_t WINDOW_TITLE_MAX = 127;
inline constexpr int32_t EVENT_QUEUE_CAPACITY = 127;  // motion waiting together is one event (event_queue.h)

// Window. Success of openWindow is judged by windowFramebuffer() being non-null.
void openWindow(int32_t width, int32_t height, int32_t depth, int32_t pages, int32_t flags, int32_t refresh);
ImageBuffer* windowFramebuffer();
// Takes the window off the screen and releases its framebuffer; nothing when none is open.
void closeWindow();
void setWindowTitle(const char* text);
void lockPage();
void unlockPage(int32_t firstLine, int32_t lastLine);  // (-1, -1): all lines; shows the frame

// Events: copies the oldest queued event and returns -1, or returns 0 when none is queued.
int32_t pollEvent(Event& event);

// Pointer. setPointer: -1 leaves a value unchanged; visible 1 shows, 0 hides the system pointer.
void getPointer(int32_t& x, int32_t& y, int32_t& wheel, int32_t& buttons, int32_t& clip);
void setPointer(int32_t x, int32_t y, int32_t visible, int32_t clip);

// Full-screen modes: depth > 0 starts a listing, 0 continues; (width << 16) + height, 0 at the end.
int32_t nextDisplayMode(int32_t depth);

// Time.
double clockSeconds();
void sleepMilliseconds(int32_t milliseconds, int32_t mode);

// Frame pacing, called once a frame after unlockPage. After a frame that put a new picture on
// show, sleeps to the display's next refresh (`frameRateLimit` frames a second when above 0);
// after one that showed nothing new, or with frameRateLimit 0, sleeps as sleepMilliseconds(1, 1)
// does (the long sleep of a still picture included). A queued event ends any of these at once.
// The headless backend sleeps 1 ms on its test clock whatever the frame.
inline constexpr int32_t FRAME_RATE_OF_DISPLAY = -1;
void sleepAfterFrame(int32_t frameRateLimit);
// -1 when the last unlockPage put a new picture on show, 0 when it was the one already shown.
int32_t lastFrameShown();
// The refresh rate of the window's display in hertz; 60 when it tells none.
int32_t displayRefreshRate();

// Random numbers: algorithm 0 is the default generator.
void seedRandom(double seed, int32_t algorithm);
double randomUnit();  // [0, 1)

// Two-state, non-re-entrant mutexes without time-out.
struct Mutex;
Mutex* createMutex();
void lockMutex(Mutex* mutex);
void unlockMutex(Mutex* mutex);
void destroyMutex(Mutex* mutex);

// Pixel buffers and drawing. A null target means the window's framebuffer.
enum PutMode : int32_t {
    PUT_TRANSPARENT = 0,
    PUT_COPY = 1,
    PUT_INVERT = 2,
    PUT_AND = 3,
    PUT_OR = 4,
    PUT_XOR = 5,
    PUT_ALPHA = 6,
    PUT_ADD = 7,
    PUT_CUSTOM = 8,
    PUT_BLEND = 9,
};
using BlendFunction = uint32_t (*)(uint32_t source, uint32_t destination, void* parameter);

ImageBuffer* createImageBuffer(int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits, int32_t flags);
void destroyImageBuffer(ImageBuffer* buffer);
void putImage(ImageBuffer* target, float x, float y, const ImageBuffer* source, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2, int32_t cornerMode, int32_t mode, int32_t constantAlpha, BlendFunction blend,
              void* blendParameter);
void drawBox(ImageBuffer* target, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t filled);

// Worker threads for frame-wide pixel work (platform/common/workers.h splits it). The count
// is the threads a large frame's bands run on, the caller's included: by default the
// processors the program may run on, at most 8, or KESTRUNE_WORKERS; 1 keeps every pixel
// loop on the calling thread. setWorkerCount takes 1…64 (0 or less: the default again).
int32_t workerCount();
void setWorkerCount(int32_t count);

// Binary files. openFile returns 0 on success and a non-zero error otherwise: the system's
// error number, EISDIR for a directory and EINVAL for anything else that is not a regular
// file (a pipe, a device), refused before a byte is read.
struct PlatformFile {
    std::FILE* handle = nullptr;
};
int32_t openFile(const char* path, PlatformFile& file);
int64_t fileLength(PlatformFile& file);
int64_t readFile(PlatformFile& file, void* buffer, int64_t count);
void closeFile(PlatformFile& file);

// Audio device. The device pulls sound from `pull`: frameCount interleaved stereo float
// frames (left, right) at the device's rate, written whole each call. It calls from its own
// thread where the platform has one (SDL), else from the frame loop's sleep (web, headless),
// so `pull` must not block. openAudioDevice returns -1 with the rate and buffer size filled
// in, or 0 when there is no device (the backend says why on standard error, once per
// process); a second open while one is open fails. A device lost while playing stops pulling.
using AudioPullFunction = void (*)(float* frames, int32_t frameCount, void* context);
struct AudioDeviceFormat {
    int32_t rate = 0;          // frames per second
    int32_t bufferFrames = 0;  // frames per pull, at most
};
int32_t openAudioDevice(AudioPullFunction pull, void* context, AudioDeviceFormat& format);
int32_t audioDeviceLost();  // -1 once the open device has stopped for good
void closeAudioDevice();    // returns after the last pull has ended; nothing when none is open

// Writes the run-time error report to standard error and ends the program with `number`.
// `detail`, when given, follows the error's message: the call and the value at fault.
[[noreturn]] void fatalError(int32_t number, int32_t line, const char* unit, const char* detail = nullptr);

// Error numbers of the fatal report.
inline constexpr int32_t ERROR_OUT_OF_MEMORY = 4;
inline constexpr int32_t ERROR_RANGE_CHECK = 201;  // an index outside what it addresses
inline constexpr int32_t ERROR_LIST_REFIRED = 202;  // a handler list fired from one of its own handlers

}  // namespace kst
