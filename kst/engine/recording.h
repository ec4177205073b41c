#pragma once
// Recorded play. With KESTRUNE_RECORD=<file> in the environment, startEngine begins a
// recording and the frame loop writes every frame into it; kst::gametest::replay plays one
// back on the headless backend. The file is text, one record a line, version 1:
//
//   kestrune-recording 1
//   seed <s>                     the clock reading startEngine seeded the random generator from
//   window <width> <height>
//   e <frame> <kind> <a> <b> <c> <d>   the event frame <frame> took: its kind and four fields
//   f <frame> <elapsed>          one per frame, in order from 0: the elapsed seconds it reported
//   end <frames> [quit]          the last line: the frame count, "quit" when the game quit
//
// Numbers are decimal integers, except s and elapsed, which are C hexadecimal floats (%a), so
// they read back to the very bits. An e line comes before the f line of its frame, at most one
// a frame (the loop takes at most one event a frame). A file without its end line was cut
// short and is refused.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/event.h"

namespace kst {

inline constexpr int32_t RECORDING_VERSION = 1;
inline constexpr const char* RECORD_VARIABLE = "KESTRUNE_RECORD";

struct RecordedFrame {
    float elapsed = 0;
    bool tookEvent = false;
    Event event{};
};

struct Recording {
    double seed = 0;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    std::vector<RecordedFrame> frames;
    bool endedWithQuit = false;  // the game quit on the last frame
};

// Reads a whole recording: true and `recording` filled, or false with `reason` saying why
// (naming the line), the recording then left empty.
bool parseRecording(const std::string& text, Recording& recording, std::string& reason);
// The same from a file; the reason names the file when it cannot be read.
bool readRecording(const char* path, Recording& recording, std::string& reason);

// The loop's hooks. startEngine calls startRecording once the generator is seeded; when
// KESTRUNE_RECORD names a file it is created, or one line on standard error says why not.
void startRecording(double seed, int32_t windowWidth, int32_t windowHeight);
// Each event the loop takes, in the frame it takes it.
void recordEvent(const Event& event);

}  // namespace kst
