#include <emscripten.h>

#include "platform/platform.h"

namespace kst {

namespace {

// Milliseconds the program ran between two sleeps, added up for the page's frame figures
// (Module.kestrune.workMilliseconds; bench/web_frames.mjs reads it).
EM_JS(void, countWork, (double milliseconds), {
    const stats = Module.kestrune || (Module.kestrune = {presented : 0, shown : 0});
    stats.workMilliseconds = (stats.workMilliseconds || 0) + milliseconds;
    stats.sleeps = (stats.sleeps || 0) + 1;
});

double wokeAt = 0;

}  // namespace

double clockSeconds() { return emscripten_get_now() / 1000.0; }

// The frame loop blocks here. emscripten_sleep hands control back to the browser (the build
// links with ASYNCIFY), which meanwhile shows the canvas and runs the event callbacks.
void sleepMilliseconds(int32_t milliseconds, int32_t /*mode*/) {
    if (milliseconds <= 0) return;
    if (wokeAt > 0) countWork(emscripten_get_now() - wokeAt);
    emscripten_sleep(static_cast<unsigned>(milliseconds));
    wokeAt = emscripten_get_now();
}

}  // namespace kst
