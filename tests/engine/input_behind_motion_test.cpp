// Keys and buttons never wait long behind pointer motion, and none is lost to it: the frame loop
// takes one event a frame while a mouse reports far more often than that.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kst/engine/engine.h"
#include "platform/headless/headless.h"

namespace {

struct Timed {
    double at;
    kst::Event event;
};

struct Seen {
    int32_t frame;
    kst::Event event;
};

// Each frame's update works for `workSeconds` of the clock; after the frame, the scripted
// events whose time has come are queued, as a window's message handling queues them.
std::vector<Timed> script;
size_t nextScripted = 0;
double workSeconds = 0;
int32_t frame = 0;
int32_t framesToRun = 0;
std::vector<Seen> seen;

void update(float, int32_t kind, kst::Event& event) {
    if (kind != -1) seen.push_back({frame, event});
    kst::headless::advanceClock(workSeconds);
}

void afterFrame(float) {
    while (nextScripted < script.size() && script[nextScripted].at <= kst::clockSeconds())
        kst::headless::queueEvent(script[nextScripted++].event);
    if (++frame == framesToRun) kst::quit(-1);
}

void start() {
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onUpdate, update);
    kst::add(kst::engineState().onFrame, afterFrame);
    kst::switchScreenNow(screen);
}

void runFrames(int32_t frames) {
    framesToRun = frames;
    kst::add(kst::engineState().onStart, start);
    ASSERT_EQ(kst::startEngine(640, 480, 0, 0), -1);
}

kst::Event key(int32_t kind, int32_t character = 0) {
    kst::Event e{};
    e.kind = kind;
    e.scanCode = kst::SCAN_SPACE;
    e.character = character;
    return e;
}

kst::Event move(int32_t i) {
    kst::Event e{};
    e.kind = kst::POINTER_MOVE;
    e.x = i % 640;
    e.y = i / 640;
    e.deltaX = 1;
    return e;
}

class InputBehindMotionTest : public ::testing::Test {
protected:
    void SetUp() override { kst::headless::reset(); }
};

TEST_F(InputBehindMotionTest, AKeyBehindAThousandMovesReachesTheScreenWithinTwoFrames) {
    for (int32_t i = 0; i < 1000; ++i) script.push_back({0, move(i)});
    script.push_back({0, key(kst::KEY_DOWN)});
    runFrames(10);
    // Queued after frame 0; frame 1 takes the moves as one, frame 2 the key.
    int32_t keyFrame = -1;
    for (const Seen& s : seen)
        if (s.event.kind == kst::KEY_DOWN && keyFrame < 0) keyFrame = s.frame;
    EXPECT_EQ(keyFrame, 2);
    EXPECT_EQ(seen[seen.size() - 2].event.x, move(999).x);
}

// The release is never dropped for the moves behind it, so nothing stays held.
TEST_F(InputBehindMotionTest, AReleaseFollowedByAFullRingOfMovesLetsGoOfTheKey) {
    script.push_back({0, key(kst::KEY_DOWN)});
    script.push_back({0.05, key(kst::KEY_UP)});
    for (int32_t i = 0; i < 300; ++i) script.push_back({0.05, move(i)});
    workSeconds = 0.001;
    runFrames(60);
    EXPECT_EQ(kst::isKeyDown(kst::SCAN_SPACE), 0);
}

// A 125 Hz mouse moving for 6 s (750 moves) while Space is pressed 12 times: every press and
// release reaches the screen in order, and the pointer ends where the last move put it.
class BusyMouseTest : public InputBehindMotionTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BusyMouseTest, EveryPressAndReleaseArrivesInOrder) {
    for (int32_t i = 0; i < 750; ++i) script.push_back({i * 0.008, move(i)});
    for (int32_t i = 0; i < 12; ++i) {
        script.push_back({0.25 + 0.5 * i, key(kst::KEY_DOWN, 'a' + i)});
        script.push_back({0.35 + 0.5 * i, key(kst::KEY_UP, 'a' + i)});
    }
    std::stable_sort(script.begin(), script.end(), [](const Timed& a, const Timed& b) { return a.at < b.at; });
    workSeconds = GetParam() / 1000.0;
    runFrames(static_cast<int32_t>(7.0 / (workSeconds + 0.001)));
    std::vector<int32_t> keys;  // +character for a press, -character for a release
    kst::Event lastMove{};
    for (const Seen& s : seen) {
        if (s.event.kind == kst::POINTER_MOVE) lastMove = s.event;
        if (s.event.kind == kst::KEY_DOWN) keys.push_back(s.event.character);
        if (s.event.kind == kst::KEY_UP) keys.push_back(-s.event.character);
    }
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < 12; ++i) {
        expected.push_back('a' + i);
        expected.push_back(-('a' + i));
    }
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(lastMove.x, move(749).x);
    EXPECT_EQ(lastMove.y, move(749).y);
}

INSTANTIATE_TEST_SUITE_P(WorkPerFrame, BusyMouseTest, ::testing::Values(16, 33),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return std::to_string(info.param) + "ms";
                         });

}  // namespace
