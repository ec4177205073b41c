// Typing through the runner: a small name-entry game collects TEXT_INPUT events into a name.

#include <gtest/gtest.h>

#include <string>

#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"
#include "platform/text_input.h"

namespace kst::gametest {
namespace {

// Shared by the game's handler and the tests, so SetUp empties it before each test.
std::string typedName;
// Read when startNameEntry runs, so a test has to set it before calling run.
bool askForName = true;

void updateNameEntry(float, int32_t kind, Event& event) {
    // Appends rather than assigns, because one typed text can arrive as several events.
    if (kind == TEXT_INPUT) typedName += eventText(event);
}

void startNameEntry() {
    const int32_t screen = addScreen();
    add(screenAt(screen).onUpdate, updateNameEntry);
    if (askForName) startTextInput();
    switchScreenNow(screen);
}

void startGame() {
    add(engineState().onStart, startNameEntry);
    startEngine(64, 48, 0, 0);
}

class Typing : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        typedName.clear();
    }
};

// Longer than one event holds, in three scripts: it arrives in pieces, one a frame, whole.
TEST_F(Typing, TypedTextReachesTheGameWhole) {
    // 23 bytes for 14 characters: the accented, Greek and Cyrillic letters take two bytes each in
    // UTF-8, so a piece cut by bytes could split a letter.
    const std::string name = "Zo\xC3\xAB \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xD0\x96\xD1\x83\xD0\xBA!";
    const Outcome outcome = run(startGame, {typeText(name), waitFrames(5), composeText("\xE3\x81\x8B"),
                                            check("the composition shows", [] {
                                                return std::string(textComposition()) == "\xE3\x81\x8B";
                                            })});
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    // Still equal after composeText: text being composed shows in textComposition but must not
    // reach the name as TEXT_INPUT.
    EXPECT_EQ(typedName, name);
}

TEST_F(Typing, TypingIntoAGameThatAsksForNoTextFails) {
    askForName = false;
    const Outcome outcome = run(startGame, {typeText("abc")});
    EXPECT_FALSE(outcome.passed);
    // The failure has to give both the reason and the step that hit it.
    EXPECT_NE(outcome.failure.find("text input is not started"), std::string::npos) << outcome.failure;
    EXPECT_NE(outcome.failure.find("type \"abc\""), std::string::npos) << outcome.failure;
    EXPECT_EQ(typedName, "");
}

}  // namespace
}  // namespace kst::gametest
