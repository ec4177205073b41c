#include <emscripten.h>

#include <cmath>

#include "platform/web/web_state.h"

namespace kst {

namespace {

// Milliseconds the program ran between two sleeps, and how many sleeps were the long ones of
// a still picture, added up for the page's frame figures (Module.kestrune.workMilliseconds,
// stillSleeps; bench/web_frames.mjs reads them).
EM_JS(void, countWork, (double milliseconds, int32_t still), {
    const stats = Module.kestrune || (Module.kestrune = {presented : 0, shown : 0});
    stats.workMilliseconds = (stats.workMilliseconds || 0) + milliseconds;
    stats.sleeps = (stats.sleeps || 0) + 1;
    stats.stillSleeps = (stats.stillSleeps || 0) + still;
});

// Sleeps until an event is queued or one display refresh (at 60 Hz) has passed, whichever
// comes first. A timer, not the page's animation frame: asking for animation frames keeps the
// browser's compositor making frames, which in headless Chromium doubled the whole browser's
// CPU at rest (bench/web_frames.mjs: 19 % of a core against 9-10 %). A hidden page's timers
// fire at most once a second, as the frame loop's own sleep does there.
//
// The loop resumes from this wait inside a promise's callback, where emscripten does not look
// for the program's end as it does after emscripten_sleep: a program that quits from a still
// picture would never exit (the page never hears of it). So once the loop has run on, the
// program is asked whether it has ended.
EM_ASYNC_JS(void, waitForRefreshOrInput, (int32_t milliseconds), {
    await new Promise((resume) => {
        const wake = () => {
            clearTimeout(timer);
            Module.kestruneWake = null;
            resume();
            setTimeout(maybeExit, 0);
        };
        const timer = setTimeout(wake, milliseconds);
        Module.kestruneWake = wake;
    });
});

EM_JS(void, wakeFrameLoop, (), {
    if (Module.kestruneWake) Module.kestruneWake();
});

double wokeAt = 0;

constexpr int32_t REFRESH_MILLISECONDS = 16;

}  // namespace

namespace web {

void queueEvent(WebState& s, const Event& event) {
    pushEvent(s.queue, event);
    wakeFrameLoop();
}

}  // namespace web

double clockSeconds() { return emscripten_get_now() / 1000.0; }

// The frame loop blocks here. emscripten_sleep hands control back to the browser (the build
// links with ASYNCIFY), which meanwhile shows the canvas and runs the event callbacks.
//
// A still picture costs almost nothing: when the frame just presented was the one already on
// the canvas, has been for a display refresh, and no event waits, the loop sleeps until the
// next event or at most one refresh instead of the frame loop's one millisecond (which the
// browser stretches to about four). An event wakes it at once, so input is as quick as before;
// a frame that changes (a transition, an animation) always gets the short sleep, and so does a
// slow one that has held still for less than a refresh.
void sleepMilliseconds(int32_t milliseconds, int32_t /*mode*/) {
    if (milliseconds <= 0) return;
    web::pumpAudio();
    web::WebState& s = web::state();
    const bool still = s.framebuffer && s.lastFrameRepeated &&
                       clockSeconds() - s.lastShownAt >= REFRESH_MILLISECONDS / 1000.0 && !eventsWaiting(s.queue);
    if (wokeAt > 0) countWork(emscripten_get_now() - wokeAt, still);
    if (still) waitForRefreshOrInput(REFRESH_MILLISECONDS);
    else emscripten_sleep(static_cast<unsigned>(milliseconds));
    wokeAt = emscripten_get_now();
}

// A frame that put a new picture on the canvas is followed by a wait to the next refresh (60 Hz:
// a page's timers know no display), so an animation runs at the display's rate and no faster.
void sleepAfterFrame(int32_t frameRateLimit) {
    web::WebState& s = web::state();
    if (!s.framebuffer || frameRateLimit == 0 || s.lastFrameRepeated) {
        sleepMilliseconds(1, 1);
        return;
    }
    const int32_t hertz = frameRateLimit > 0 ? frameRateLimit : displayRefreshRate();
    const double deadline = nextFrameDeadline(s.pacer, clockSeconds(), 1.0 / hertz);
    if (wokeAt > 0) countWork(emscripten_get_now() - wokeAt, 0);
    // Rounded up: a timer that fired short of the refresh would let a second frame into it.
    const double left = std::ceil((deadline - clockSeconds()) * 1000);
    if (left > 0 && !eventsWaiting(s.queue)) waitForRefreshOrInput(static_cast<int32_t>(left));
    else emscripten_sleep(0);
    wokeAt = emscripten_get_now();
}

int32_t lastFrameShown() { return web::state().lastFrameRepeated ? 0 : -1; }

int32_t displayRefreshRate() { return 60; }

}  // namespace kst
