// The recording format: a session the loop records reads back as it was played, and every
// damaged file is refused whole, with the line and the reason.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "kst/engine/engine.h"
#include "kst/engine/recording.h"
#include "platform/headless/headless.h"
#include "portable.h"

namespace kst {
namespace {

const std::string HEADER = "kestrune-recording 1\nseed 0x1.8p+1\nwindow 64 48\n";

TEST(RecordingFormat, AWholeRecordingReadsBackToTheBits) {
    Recording recording;
    std::string reason;
    // An event's line comes before the line of the frame that took it: "e 1" stands ahead of "f
    // 1", and frame 0 has none. After the frame and the kind come four whole numbers whose meaning
    // depends on the kind: scan code and character for the key, position and movement for the
    // pointer.
    ASSERT_TRUE(parseRecording(HEADER + "f 0 0x1.47ae14p-7\ne 1 1 57 32 0 0\nf 1 0x0p+0\ne 2 4 -3 700 -1 2\n"
                                        "f 2 0x1p-6\nend 3 quit\n",
                               recording, reason))
        << reason;
    EXPECT_EQ(recording.seed, 3.0);
    EXPECT_EQ(recording.windowWidth, 64);
    EXPECT_EQ(recording.windowHeight, 48);
    ASSERT_EQ(recording.frames.size(), 3u);
    // 0.01 has no exact binary form, so this equality holds only because the elapsed time is
    // written in hexadecimal, which spells out the float's bits: 0x1.47ae14p-7 is about 1.28 /
    // 128.
    EXPECT_EQ(recording.frames[0].elapsed, 0.01f);
    EXPECT_FALSE(recording.frames[0].tookEvent);
    EXPECT_TRUE(recording.frames[1].tookEvent);
    EXPECT_EQ(recording.frames[1].event.kind, KEY_DOWN);
    EXPECT_EQ(recording.frames[1].event.scanCode, SCAN_SPACE);
    EXPECT_EQ(recording.frames[1].event.character, 32);
    EXPECT_EQ(recording.frames[2].event.x, -3);
    EXPECT_EQ(recording.frames[2].event.y, 700);
    EXPECT_EQ(recording.frames[2].event.deltaX, -1);
    EXPECT_EQ(recording.frames[2].event.deltaY, 2);
    // Comes from the word "quit" after the frame count on the end line; the word may be left out,
    // as the next case does.
    EXPECT_TRUE(recording.endedWithQuit);
}

// A pad's axis value is a float in a whole number's place: written and read as its bits.
TEST(RecordingFormat, APadsAxisMoveReadsBackToItsValue) {
    Recording recording;
    std::string reason;
    // Kind 19 is the axis move. Of its four numbers the second is the axis and the third the
    // value: 1056964608 is 0x3F000000, the bits of 0.5f.
    ASSERT_TRUE(parseRecording(HEADER + "e 0 19 0 1 1056964608 0\nf 0 0x1p-6\nend 1\n", recording, reason)) << reason;
    ASSERT_EQ(recording.frames.size(), 1u);
    EXPECT_EQ(recording.frames[0].event.kind, GAMEPAD_AXIS);
    EXPECT_EQ(recording.frames[0].event.padAxis, GAMEPAD_AXIS_LEFT_Y);
    EXPECT_EQ(recording.frames[0].event.axisValue, 0.5f);
}

TEST(RecordingFormat, DamagedRecordingsAreRefusedWithTheLineAndTheReason) {
    // The reason is compared as a whole, so the line number and the wording are both part of what
    // is promised.
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "cut short before its first frame"},
        {"PNG\n", "line 1: not a Kestrune recording"},
        {"kestrune-recording 2\nseed 0x0p+0\nwindow 1 1\nend 0\n", "line 1: version 2 is not read here (version 1 is)"},
        {"kestrune-recording 1\nwindow 1 1\n", "line 2: no seed"},
        {"kestrune-recording 1\nseed nan\nwindow 1 1\nend 0\n", "line 2: no seed"},
        {"kestrune-recording 1\nseed 0x0p+0\nwindow 0 1\nend 0\n", "line 3: no window size"},
        {HEADER + "f 0 0x1p-6\n", "cut short: no end line"},
        {HEADER + "f 0 0x1p-6\nf 1 0x1p-6", "line 5: the last line is cut short"},
        {HEADER + "f 0 0x1p-6\nf 2 0x1p-6\nend 2\n", "line 5: frame 2 where frame 1 comes next"},
        {HEADER + "f 0 -0x1p-6\nend 1\n", "line 4: negative elapsed time"},
        {HEADER + "f 0 0x1p+200\nend 1\n", "line 4: elapsed time beyond a float"},
        {HEADER + "f 0 0x1p-6 7\nend 1\n", "line 4: a frame needs its number and its elapsed seconds"},
        {HEADER + "e 0 1 57 0 0\nf 0 0x1p-6\nend 1\n", "line 4: an event needs its frame, its kind and four whole numbers"},
        {HEADER + "e 0 21 0 0 0 0\nf 0 0x1p-6\nend 1\n", "line 4: event kind 21 is not one of 1 to 20"},
        {HEADER + "e 0 1 57 0 0 0\ne 0 2 57 0 0 0\nf 0 0x1p-6\nend 1\n",
         "line 5: a second event in frame 0 (the loop takes one)"},
        {HEADER + "e 1 1 57 0 0 0\nf 0 0x1p-6\nend 1\n", "line 4: an event of frame 1 where frame 0 comes next"},
        {HEADER + "f 0 0x1p-6\ne 1 1 57 0 0 0\nend 1\n", "line 6: an event without its frame"},
        {HEADER + "f 0 0x1p-6\nend 2\n", "line 5: the end counts 2 frames, the recording holds 1"},
        {HEADER + "f 0 0x1p-6\nend 1 stop\n", "line 5: the end has \"stop\" where only quit may stand"},
        {HEADER + "f 0 0x1p-6\nend 1\nf 1 0x1p-6\n", "line 6: more after the end"},
        {HEADER + "k 0\nend 0\n", "line 4: unknown record \"k\""},
    };
    for (const Case& c : cases) {
        Recording recording;
        recording.frames.resize(3);  // a refusal leaves it empty
        std::string reason;
        EXPECT_FALSE(parseRecording(c.text, recording, reason)) << c.text;
        EXPECT_EQ(reason, c.reason) << c.text;
        // Holds also where good frames came before the damage, as with a wrong count on the end
        // line: a refused file leaves no part of its session behind.
        EXPECT_TRUE(recording.frames.empty());
    }
}

TEST(RecordingFormat, AMissingFileIsRefusedNamingIt) {
    Recording recording;
    std::string reason;
    // The directory is missing too. The text after the path is the system's own message for that
    // error.
    EXPECT_FALSE(readRecording("/nonexistent/session.krec", recording, reason));
    EXPECT_EQ(reason, "cannot read /nonexistent/session.krec: No such file or directory");
}

// The loop records: a game that quits on Escape, its keys queued at frames the test knows.
void quitOnEscape(float, int32_t kind, Event& event) {
    // This ends the loop, and with it startGame, once the Escape queued below has been taken.
    if (kind == KEY_DOWN && event.scanCode == SCAN_ESCAPE) quit(0);
    // Kind -1 is a frame that took no event. Only such frames with an empty queue count as quiet,
    // so the events a test queues beforehand are all taken before the countdown to Escape begins.
    if (kind == -1 && headless::queuedEventCount() == 0 && engineState().running != 0) {
        Event escape{};
        escape.kind = KEY_DOWN;
        escape.scanCode = SCAN_ESCAPE;
        static int32_t quietFrames = 0;
        // Tested for equality, so later quiet frames queue no second Escape. The counter is static
        // and would not start again for a second game in the same process.
        if (++quietFrames == 3) headless::queueEvent(escape);
    }
}

// Returns only after the game has quit, so a test may read the finished file or the engine's state
// right afterwards.
void startGame() {
    add(engineState().onStart, [] {
        const int32_t screen = addScreen();
        add(screenAt(screen).onUpdate, quitOnEscape);
        switchScreenNow(screen);
    });
    // The window size is what the recording's header must show.
    startEngine(32, 16, 0, 0);
}

TEST(Recording, TheLoopRecordsItsEventsElapsedTimesAndSeedUntilTheQuit) {
    headless::reset();
    // The process number keeps tests running at the same time from writing to one another's file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kst-recording-" + std::to_string(kst_test::processId()) + ".krec");
    // Has to be set before startGame, since the recording covers the loop from its first frame.
    kst_test::setEnvironment(RECORD_VARIABLE, path.string().c_str());
    // The clock's reading at the start becomes the recorded seed, so a fixed clock gives a known
    // one.
    headless::setClock(2.5);
    headless::setSleepScale(0.01);  // each frame's 1 ms sleep moves the clock 10 ms
    Event pointer{};
    pointer.kind = POINTER_MOVE;
    pointer.x = 7;
    pointer.y = 9;
    // Queued before the loop starts, so frame 0 takes it.
    headless::queueEvent(pointer);
    startGame();
    Recording recording;
    std::string reason;
    // Reading succeeds only if the end line was written, as a file without one is refused.
    ASSERT_TRUE(readRecording(path.string().c_str(), recording, reason)) << reason;
    EXPECT_EQ(recording.seed, 2.5);
    EXPECT_EQ(recording.windowWidth, 32);
    EXPECT_EQ(recording.windowHeight, 16);
    EXPECT_TRUE(recording.endedWithQuit);
    // Frame 0 takes the test's move (the first switch, made before the loop saw the pointer,
    // nudges nothing); frames 1 to 3 take nothing, the third queuing Escape for frame 4.
    ASSERT_EQ(recording.frames.size(), 5u);
    EXPECT_EQ(recording.frames[0].event.kind, POINTER_MOVE);
    EXPECT_EQ(recording.frames[0].event.x, 7);
    EXPECT_EQ(recording.frames[0].event.y, 9);
    for (int32_t frame : {1, 2, 3}) EXPECT_FALSE(recording.frames[frame].tookEvent) << frame;
    // Frame 4 takes Escape and quits in the same update, and is still recorded with its event.
    EXPECT_EQ(recording.frames[4].event.kind, KEY_DOWN);
    EXPECT_EQ(recording.frames[4].event.scanCode, SCAN_ESCAPE);
    // No frame came before frame 0, so its elapsed time is 0; each later one spans one sleep.
    EXPECT_EQ(recording.frames[0].elapsed, 0.0f);
    for (int32_t frame = 1; frame < 5; ++frame) EXPECT_EQ(recording.frames[frame].elapsed, 0.01f) << frame;
    std::filesystem::remove(path);
}

TEST(Recording, AFileThatCannotBeCreatedIsSaidOnStandardErrorAndTheGameRuns) {
    headless::reset();
    kst_test::setEnvironment(RECORD_VARIABLE, "/nonexistent/session.krec");
    // Capturing has to begin before startGame, which is where the message is written.
    testing::internal::CaptureStderr();
    startGame();
    // The whole of standard error is compared, so the message must appear once and nothing else
    // may be written beside it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "KESTRUNE_RECORD=/nonexistent/session.krec: cannot record: No such file or directory\n");
    EXPECT_EQ(engineState().running, 0);  // it played to its Escape
}

}  // namespace
}  // namespace kst
