#include <emscripten.h>

#include "platform/web/web_state.h"

namespace kst {

namespace {

// Milliseconds the program ran between two sleeps, added up for the page's frame figures
// (Module.kestrune.workMilliseconds; bench/web_frames.mjs reads it).
EM_JS(void, countWork, (double milliseconds), {
    const stats = Module.kestrune || (Module.kestrune = {presented : 0, shown : 0});
    stats.workMilliseconds = (stats.workMilliseconds || 0) + milliseconds;
    stats.sleeps = (stats.sleeps || 0) + 1;
});

// Sleeps until the browser's next animation frame or until an event is queued, whichever
// comes first. A hidden page gets no animation frames: it wakes once a second instead, as the
// browser's timers would.
EM_ASYNC_JS(void, waitForAnimationFrameOrInput, (), {
    await new Promise((resume) => {
        let frame = 0, timer = 0;
        const wake = () => {
            cancelAnimationFrame(frame);
            clearTimeout(timer);
            Module.kestruneWake = null;
            resume();
        };
        frame = requestAnimationFrame(wake);
        timer = setTimeout(wake, 1000);
        Module.kestruneWake = wake;
    });
});

EM_JS(void, wakeFrameLoop, (), {
    if (Module.kestruneWake) Module.kestruneWake();
});

double wokeAt = 0;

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
// the canvas and no event waits, the loop sleeps until the page's next animation frame or the
// next event instead of the frame loop's one millisecond (which the browser stretches to about
// four). An event wakes it at once, so input is as quick as before, and a frame that changes
// (a transition, an animation) always gets the short sleep.
void sleepMilliseconds(int32_t milliseconds, int32_t /*mode*/) {
    if (milliseconds <= 0) return;
    web::WebState& s = web::state();
    if (wokeAt > 0) countWork(emscripten_get_now() - wokeAt);
    if (s.framebuffer && s.lastFrameRepeated && !eventsWaiting(s.queue)) waitForAnimationFrameOrInput();
    else emscripten_sleep(static_cast<unsigned>(milliseconds));
    wokeAt = emscripten_get_now();
}

}  // namespace kst
