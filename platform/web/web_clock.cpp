#include <emscripten.h>

#include "platform/platform.h"

namespace kst {

double clockSeconds() { return emscripten_get_now() / 1000.0; }

// The frame loop blocks here. emscripten_sleep hands control back to the browser (the build
// links with ASYNCIFY), which meanwhile shows the canvas and runs the event callbacks.
void sleepMilliseconds(int32_t milliseconds, int32_t /*mode*/) {
    if (milliseconds > 0) emscripten_sleep(static_cast<unsigned>(milliseconds));
}

}  // namespace kst
