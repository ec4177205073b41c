/*
 * Writes the frame loop's play to a text file as it happens, and reads such a file back into a
 * Recording. Writing rests on one static Recorder: startRecording opens its file and attaches
 * recordFrame to onFrame, and the loop calls recordEvent earlier in the same frame. Reading goes
 * from readRecording through parseRecording, which hands the text line by line to a Parser; the
 * first fault empties the Recording and ends the parse.
 */
#include "kst/engine/recording.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "kst/engine/engine.h"

namespace kst {

namespace {

constexpr const char* MAGIC = "kestrune-recording";
// A recording longer than this is not one the engine made: a day of play at 240 frames a second.
constexpr size_t MAX_FRAMES = 24u * 3600u * 240u;

// The recording being written; one per program, as the loop runs once.
struct Recorder {
    // Null while nothing is being recorded; the hooks then return at once.
    std::FILE* file = nullptr;
    int32_t frame = 0;
};

Recorder& recorder() {
    static Recorder instance;
    return instance;
}

// Clearing the file pointer makes a later call do nothing, so finishAtExit adds no second end line
// after a quit. After frames 0, 1 and 2 the count written is 3.
void finishRecording(bool quit) {
    Recorder& r = recorder();
    if (!r.file) return;
    std::fprintf(r.file, "end %d%s\n", r.frame, quit ? " quit" : "");
    std::fclose(r.file);
    r.file = nullptr;
}

// Fired once a frame after the screen's update: the frame's line, and the end with the loop's.
void recordFrame(float elapsed) {
    Recorder& r = recorder();
    if (!r.file) return;
    // Widening a float to double is exact, so frameLine gets the same float back when it narrows.
    std::fprintf(r.file, "f %d %a\n", r.frame, static_cast<double>(elapsed));
    ++r.frame;
    if (engineState().running == 0) finishRecording(true);
}

// A program that exits from a handler still leaves a whole recording.
void finishAtExit() { finishRecording(false); }

// Reads one line's fields in order; false when one is missing or malformed, or more follow.
class Fields {
public:
    explicit Fields(const std::string& line) : stream(line) {}
    // A whole number stops at the first character that does not fit: "1x" gives 1 and leaves "x"
    // for the next read or done to meet. One too large for its type fails.
    template <typename T>
    bool next(T& value) {
        return static_cast<bool>(stream >> value);
    }
    // strtod takes the hexadecimal form that %a writes. The word must be used up to its end, errno
    // is cleared first because strtod leaves it alone on success, and isfinite turns away "inf"
    // and "nan", which strtod accepts.
    bool nextFloat(double& value) {
        std::string word;
        if (!(stream >> word)) return false;
        char* end = nullptr;
        errno = 0;
        value = std::strtod(word.c_str(), &end);
        return end && *end == '\0' && errno == 0 && std::isfinite(value);
    }
    // Also true once a read has failed, so it proves nothing unless the reads before it were
    // checked.
    bool done() {
        std::string more;
        return !(stream >> more);
    }

private:
    std::istringstream stream;
};

// Line number 0 marks a fault of the text as a whole and leaves out the "line N: " prefix.
bool refuse(Recording& recording, std::string& reason, size_t lineNumber, const std::string& why) {
    recording = Recording{};
    reason = lineNumber ? "line " + std::to_string(lineNumber) + ": " + why : why;
    return false;
}

bool parseHeader(Fields& fields, int32_t& version) {
    std::string magic;
    return fields.next(magic) && magic == MAGIC && fields.next(version) && fields.done();
}

struct Parser {
    Recording& recording;
    std::string& reason;
    size_t lineNumber = 0;
    bool pendingEvent = false;  // an e line for the frame whose f line comes next
    Event event{};
    bool ended = false;

    // Refuses the recording, naming the line being read.
    bool fail(const std::string& why) { return refuse(recording, reason, lineNumber, why); }

    bool eventLine(Fields& fields) {
        int32_t frame = 0;
        Event read{};
        if (!fields.next(frame) || !fields.next(read.kind) || !fields.next(read.scanCode) ||
            !fields.next(read.character) || !fields.next(read.deltaX) || !fields.next(read.deltaY) || !fields.done())
            return fail("an event needs its frame, its kind and four whole numbers");
        // The f line of this frame is still to come, so the number of frames held is the number
        // expected: after f 0 and f 1 the event must say 2. MAX_FRAMES is 20,736,000, so the cast
        // to int32_t loses nothing.
        if (frame != static_cast<int32_t>(recording.frames.size()))
            return fail("an event of frame " + std::to_string(frame) + " where frame " +
                        std::to_string(recording.frames.size()) + " comes next");
        if (pendingEvent) return fail("a second event in frame " + std::to_string(frame) + " (the loop takes one)");
        if (read.kind < KEY_DOWN || read.kind > TEXT_INPUT)
            return fail("event kind " + std::to_string(read.kind) + " is not one of 1 to " +
                        std::to_string(TEXT_INPUT));
        pendingEvent = true;
        event = read;
        return true;
    }

    bool frameLine(Fields& fields) {
        int32_t frame = 0;
        double elapsed = 0;
        if (!fields.next(frame) || !fields.nextFloat(elapsed) || !fields.done())
            return fail("a frame needs its number and its elapsed seconds");
        if (frame != static_cast<int32_t>(recording.frames.size()))
            return fail("frame " + std::to_string(frame) + " where frame " + std::to_string(recording.frames.size()) +
                        " comes next");
        if (elapsed < 0) return fail("negative elapsed time");
        // 1e39 is finite as a double but beyond the largest float, about 3.4e38, so the narrowed
        // value is tested too.
        if (!std::isfinite(static_cast<float>(elapsed))) return fail("elapsed time beyond a float");
        if (recording.frames.size() >= MAX_FRAMES) return fail("more frames than a recording holds");
        recording.frames.push_back({static_cast<float>(elapsed), pendingEvent, pendingEvent ? event : Event{}});
        pendingEvent = false;
        return true;
    }

    bool endLine(Fields& fields) {
        int32_t frames = 0;
        std::string quit;
        if (!fields.next(frames)) return fail("the end needs the frame count");
        // The word is optional: with "end 3" this read fails, quit stays empty and endedWithQuit
        // becomes false.
        if (fields.next(quit) && quit != "quit") return fail("the end has \"" + quit + "\" where only quit may stand");
        if (!fields.done()) return fail("more after the end's fields");
        if (frames != static_cast<int32_t>(recording.frames.size()))
            return fail("the end counts " + std::to_string(frames) + " frames, the recording holds " +
                        std::to_string(recording.frames.size()));
        // An e line after the last f line would otherwise be dropped without a word.
        if (pendingEvent) return fail("an event without its frame");
        recording.endedWithQuit = !quit.empty();
        ended = true;
        return true;
    }

    // The first three lines are known by their position, the later ones by their tag in any
    // number. Once the end line is read, even a blank line is refused.
    bool line(const std::string& text) {
        ++lineNumber;
        if (ended) return fail("more after the end");
        Fields fields(text);
        if (lineNumber == 1) {
            int32_t version = 0;
            if (!parseHeader(fields, version)) return fail("not a Kestrune recording");
            if (version != RECORDING_VERSION)
                return fail("version " + std::to_string(version) + " is not read here (version " +
                            std::to_string(RECORDING_VERSION) + " is)");
            return true;
        }
        std::string tag;
        fields.next(tag);
        if (lineNumber == 2) {
            if (tag != "seed" || !fields.nextFloat(recording.seed) || !fields.done()) return fail("no seed");
            return true;
        }
        if (lineNumber == 3) {
            if (tag != "window" || !fields.next(recording.windowWidth) || !fields.next(recording.windowHeight) ||
                !fields.done() || recording.windowWidth <= 0 || recording.windowHeight <= 0)
                return fail("no window size");
            return true;
        }
        if (tag == "e") return eventLine(fields);
        if (tag == "f") return frameLine(fields);
        if (tag == "end") return endLine(fields);
        return fail("unknown record \"" + tag + "\"");
    }
};

}  // namespace

bool parseRecording(const std::string& text, Recording& recording, std::string& reason) {
    recording = Recording{};
    reason.clear();
    Parser parser{recording, reason};
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // The cut line never reaches Parser::line, so it is counted here to give the message
            // its number. Even a complete-looking "end 3" is refused without its newline.
            ++parser.lineNumber;
            return parser.fail("the last line is cut short");
        }
        // A recording checked out with "\r\n" line ends reads the same.
        const size_t length = end > start && text[end - 1] == '\r' ? end - 1 - start : end - start;
        if (!parser.line(text.substr(start, length))) return false;
        start = end + 1;
    }
    if (parser.lineNumber < 3) return refuse(recording, reason, 0, "cut short before its first frame");
    if (!parser.ended) return refuse(recording, reason, 0, "cut short: no end line");
    return true;
}

bool readRecording(const char* path, Recording& recording, std::string& reason) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        recording = Recording{};
        reason = std::string("cannot read ") + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets failbit on text; str() still gives an empty string,
    // which parseRecording refuses as cut short.
    text << file.rdbuf();
    if (parseRecording(text.str(), recording, reason)) return true;
    reason = std::string(path) + ": " + reason;
    return false;
}

// Does nothing when the variable is unset or empty, or when a recording is already open. An
// existing file at the path is overwritten; if the open fails, play goes on unrecorded with no
// hook attached.
void startRecording(double seed, int32_t windowWidth, int32_t windowHeight) {
    const char* path = std::getenv(RECORD_VARIABLE);
    Recorder& r = recorder();
    if (!path || !*path || r.file) return;
    r.file = std::fopen(path, "wb");  // "\n" line ends on every system
    if (!r.file) {
        std::fprintf(stderr, "%s=%s: cannot record: %s\n", RECORD_VARIABLE, path, std::strerror(errno));
        return;
    }
    std::fprintf(r.file, "%s %d\nseed %a\nwindow %d %d\n", MAGIC, RECORDING_VERSION, seed, windowWidth, windowHeight);
    add(engineState().onFrame, recordFrame);
    std::atexit(finishAtExit);
}

// Runs before recordFrame raises the frame number, so the e line carries the same number as the f
// line that follows it.
void recordEvent(const Event& event) {
    Recorder& r = recorder();
    if (!r.file) return;
    std::fprintf(r.file, "e %d %d %d %d %d %d\n", r.frame, event.kind, event.scanCode, event.character, event.deltaX,
                 event.deltaY);
}

}  // namespace kst
