// Held keys and buttons as the frame loop keeps them from the events it takes.

#include <gtest/gtest.h>

#include <vector>

#include "kst/engine/engine.h"
#include "platform/headless/headless.h"

namespace {

// What is held after each frame: key A, key B, the left and the right button.
struct Held {
    int32_t keyA, keyB, left, right;
    bool operator==(const Held&) const = default;
};

void PrintTo(const Held& held, std::ostream* out) {
    *out << "{A " << held.keyA << ", B " << held.keyB << ", left " << held.left << ", right " << held.right << "}";
}

std::vector<Held> heldAfterEachFrame;
size_t framesToRun = 0;

void noteHeld(float, int32_t, kst::Event&) {
    heldAfterEachFrame.push_back({kst::isKeyDown(kst::SCAN_A), kst::isKeyDown(kst::SCAN_B),
                                  kst::isPointerButtonDown(kst::BUTTON_LEFT),
                                  kst::isPointerButtonDown(kst::BUTTON_RIGHT)});
    if (heldAfterEachFrame.size() == framesToRun) kst::quit(-1);
}

void startOneScreen() {
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onUpdate, noteHeld);
    kst::switchScreenNow(screen);
}

kst::Event event(int32_t kind, int32_t field = 0) {
    kst::Event made{};
    made.kind = kind;
    made.scanCode = field;  // the button shares its place
    return made;
}

// One event is taken per frame.
TEST(HeldInput, FollowsPressesAndReleasesAndFocusLossLetsGoOfEverything) {
    kst::headless::reset();
    const std::vector<kst::Event> events = {
        event(kst::KEY_DOWN, kst::SCAN_A),      event(kst::KEY_DOWN, kst::SCAN_B),
        event(kst::KEY_UP, kst::SCAN_A),        event(kst::BUTTON_DOWN, kst::BUTTON_LEFT),
        event(kst::BUTTON_DOWN, kst::BUTTON_RIGHT), event(kst::BUTTON_UP, kst::BUTTON_RIGHT),
        event(kst::KEY_REPEAT, kst::SCAN_A),    event(kst::FOCUS_LOST),
        // Out of range: a scan code beyond the table and a combination of buttons hold nothing.
        event(kst::KEY_DOWN, 100000),           event(kst::BUTTON_DOWN, kst::BUTTON_LEFT | kst::BUTTON_RIGHT),
    };
    for (const kst::Event& e : events) kst::headless::queueEvent(e);
    framesToRun = events.size();
    EXPECT_EQ(kst::isKeyDown(kst::SCAN_A), 0) << "nothing is held before the loop";
    kst::add(kst::engineState().onStart, startOneScreen);
    ASSERT_EQ(kst::startEngine(64, 48, 0, 0), -1);
    EXPECT_EQ(heldAfterEachFrame, (std::vector<Held>{
                                      {-1, 0, 0, 0},
                                      {-1, -1, 0, 0},
                                      {0, -1, 0, 0},
                                      {0, -1, -1, 0},
                                      {0, -1, -1, -1},
                                      {0, -1, -1, 0},
                                      {-1, -1, -1, 0},  // a repeat tells of a held key
                                      {0, 0, 0, 0},
                                      {0, 0, 0, 0},
                                      {0, 0, 0, 0},
                                  }));
    EXPECT_EQ(kst::isKeyDown(-1), 0);
    EXPECT_EQ(kst::isKeyDown(100000), 0);
    EXPECT_EQ(kst::isPointerButtonDown(0), 0);
    EXPECT_EQ(kst::isPointerButtonDown(kst::BUTTON_LEFT | kst::BUTTON_RIGHT), 0);
}

// Twin keys share a set-1 code and are told apart by the prefix flag: the code stays held
// while either twin is.
std::vector<int32_t> upHeld;
void noteUp(float, int32_t, kst::Event&) {
    upHeld.push_back(kst::isKeyDown(kst::SCAN_UP));
    if (upHeld.size() == framesToRun) kst::quit(-1);
}

void startNotingUp() {
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onUpdate, noteUp);
    kst::switchScreenNow(screen);
}

kst::Event twin(int32_t kind, int32_t extended) {
    kst::Event made = event(kind, kst::SCAN_UP);
    made.extended = extended;
    return made;
}

TEST(HeldInput, ACodeSharedByTwoKeysStaysHeldWhileEitherIs) {
    kst::headless::reset();
    const std::vector<kst::Event> events = {
        twin(kst::KEY_DOWN, -1),  // the arrow
        twin(kst::KEY_DOWN, 0),   // keypad 8
        twin(kst::KEY_UP, 0),     // keypad 8 let go: the arrow is still down
        twin(kst::KEY_UP, 0),     // a second release of the keypad key changes nothing
        twin(kst::KEY_UP, -1),
        twin(kst::KEY_REPEAT, 0), twin(kst::KEY_DOWN, -1), event(kst::FOCUS_LOST),
    };
    for (const kst::Event& e : events) kst::headless::queueEvent(e);
    framesToRun = events.size();
    kst::add(kst::engineState().onStart, startNotingUp);
    ASSERT_EQ(kst::startEngine(64, 48, 0, 0), -1);
    EXPECT_EQ(upHeld, (std::vector<int32_t>{-1, -1, -1, -1, 0, -1, -1, 0}));
}

}  // namespace
