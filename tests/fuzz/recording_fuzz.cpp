// libFuzzer target for the recording reader. A refused input leaves no frame behind and says
// why; an accepted one holds only what a replay can play: events of the kinds a loop takes, at
// most one a frame, elapsed times that are finite and not negative, a window with pixels.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kst/engine/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    kst::Recording recording;
    std::string reason;
    if (!kst::parseRecording(text, recording, reason)) {
        if (reason.empty() || !recording.frames.empty()) std::abort();
        return 0;
    }
    if (!reason.empty() || recording.windowWidth <= 0 || recording.windowHeight <= 0 || !std::isfinite(recording.seed))
        std::abort();
    for (const kst::RecordedFrame& frame : recording.frames) {
        if (!(frame.elapsed >= 0) || !std::isfinite(frame.elapsed)) std::abort();
        if (frame.tookEvent && (frame.event.kind < kst::KEY_DOWN || frame.event.kind > kst::TEXT_INPUT))
            std::abort();
    }
    return 0;
}
