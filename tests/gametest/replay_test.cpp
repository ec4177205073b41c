// Replaying a recorded session on a small game: a player moved by the held right arrow at a
// speed in pixels per second, a random number drawn at start-up, Escape to quit. The
// recordings are written here, so each test knows what every frame holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"
#include "portable.h"

namespace kst::gametest {
namespace {

namespace fs = std::filesystem;

constexpr double SPEED = 100;  // pixels per second
double playerX = 0;
double drawnAtStart = -1;
int32_t started = 0;

void updateLevel(float elapsed, int32_t kind, Event& event) {
    if (isKeyDown(SCAN_RIGHT) != 0) playerX += SPEED * elapsed;
    if (kind == KEY_DOWN && event.scanCode == SCAN_ESCAPE) quit(0);
}

void startGame() {
    ++started;
    add(engineState().onStart, [] {
        drawnAtStart = randomUnit();
        const int32_t level = addScreen();
        add(screenAt(level).onUpdate, updateLevel);
        add(screenAt(level).onRender, [](Image&) { drawBox(windowFramebuffer(), 0, 0, 15, 15, 0xFF203040, 1); });
        requestRedraw();
        switchScreenNow(level);
    });
    startEngine(16, 16, 0, 0);
}

// 60 frames of 0.01 s (frame 0: none yet); the right arrow held from frame 10 to frame 30;
// Escape on frame 59 when `quits`.
std::string session(bool quits, int32_t width = 16) {
    std::string text = "kestrune-recording 1\nseed 0x1.2345p+3\nwindow " + std::to_string(width) + " 16\n";
    for (int32_t frame = 0; frame < 60; ++frame) {
        if (frame == 10) text += "e 10 1 77 0 0 0\n";
        if (frame == 30) text += "e 30 2 77 0 0 0\n";
        if (frame == 59 && quits) text += "e 59 1 1 27 0 0\n";
        text += "f " + std::to_string(frame) + (frame == 0 ? " 0x0p+0\n" : " 0x1.47ae14p-7\n");
    }
    return text + (quits ? "end 60 quit\n" : "end 60\n");
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        path = fs::temp_directory_path() / ("kst-replay-" + std::to_string(kst_test::processId()) + ".krec");
    }
    void TearDown() override { fs::remove(path); }
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    fs::path path;
};

TEST_F(ReplayTest, EventsElapsedTimesAndSeedAreThoseRecordedFrameForFrame) {
    write(session(true));
    double atFrame20 = -1, atFrame40 = -1;
    const Outcome outcome = replay(startGame, path.string(),
                                   {{40, act([&] { atFrame40 = playerX; })}, {20, act([&] { atFrame20 = playerX; })}});
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    EXPECT_EQ(outcome.frames, 60);
    // Held in the updates of frames 10 to 29: the release is taken before frame 30's update,
    // and a check runs after its frame's update.
    EXPECT_NEAR(atFrame20, 11 * SPEED * 0.01, 1e-4);
    EXPECT_NEAR(atFrame40, 20 * SPEED * 0.01, 1e-4);
    seedRandom(0x1.2345p+3, 0);
    EXPECT_EQ(drawnAtStart, randomUnit());
    EXPECT_EQ(engineState().running, 0);
}

TEST_F(ReplayTest, AFailingCheckNamesItsFrame) {
    write(session(true));
    const Outcome outcome = replay(startGame, path.string(),
                                   {{25, check("the player is still at the start", [] { return playerX == 0; })}});
    EXPECT_EQ(outcome.failure, "step 1 of 1 (replay " + path.string() +
                                   "): frame 25, check the player is still at the start: false");
}

TEST_F(ReplayTest, AGameThatNoLongerQuitsWhereTheRecordedOneDidFails) {
    std::string text = session(true);
    text.replace(text.find("e 59 1 1 27"), 11, "e 59 1 57 32");  // Space instead of Escape
    write(text);
    const Outcome outcome = replay(startGame, path.string());
    EXPECT_EQ(outcome.failure, "step 1 of 1 (replay " + path.string() +
                                   "): the recorded game quit on its last frame, 59; the replayed one did not");
}

TEST_F(ReplayTest, AGameThatQuitsBeforeTheRecordingEndsFails) {
    std::string text = session(false);
    text.replace(text.find("e 30 2 77"), 9, "e 30 1 1");  // Escape on frame 30
    write(text);
    const Outcome outcome = replay(startGame, path.string());
    EXPECT_EQ(outcome.failure, "the game quit during step 1 of 1 (replay " + path.string() + ")");
}

TEST_F(ReplayTest, AnotherWindowSizeFails) {
    write(session(false, 20));
    const Outcome outcome = replay(startGame, path.string());
    EXPECT_EQ(outcome.failure, "step 1 of 1 (replay " + path.string() +
                                   "): recorded in a 20x16 window, replayed in a 16x16 one");
}

TEST_F(ReplayTest, ACutShortRecordingIsRefusedBeforeTheGameStarts) {
    const std::string whole = session(true);
    write(whole.substr(0, whole.size() / 2));
    const Outcome outcome = replay(startGame, path.string());
    EXPECT_FALSE(outcome.passed);
    EXPECT_EQ(outcome.failure.rfind("replay: " + path.string() + ": line ", 0), 0u) << outcome.failure;
    EXPECT_EQ(started, 0);
    EXPECT_EQ(outcome.frames, 0);
}

TEST_F(ReplayTest, ACheckOutsideTheRecordingIsRefusedBeforeTheGameStarts) {
    write(session(true));
    const Outcome outcome = replay(startGame, path.string(), {{60, act([] {})}});
    EXPECT_EQ(outcome.failure, "replay: the check \"act\" is set for frame 60, outside the recording's frames 0 to 59");
    EXPECT_EQ(started, 0);
}

}  // namespace
}  // namespace kst::gametest
