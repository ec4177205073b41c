// The dialog as a player meets it: a name typed in three scripts, a mistake erased, Enter.

#include <gtest/gtest.h>

#include "dialog.h"
#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"

namespace {

using namespace kst::gametest;

void startGame() {
    add(kst::engineState().onStart, [] { text_dialog::startDialog("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"); });
    kst::startEngine(640, 480, 0, 0);
}

// Pixels of the name's yellow ink in the field (its backdrop is dark blue), the cursor's
// underscore beyond it left out.
bool nameShown() {
    int32_t inked = 0;
    for (int32_t x = 54; x < 120; ++x)
        for (int32_t y = 376; y < 398; ++y) {
            const uint32_t pixel = windowPixel(x, y);
            inked += (pixel >> 16 & 0xFF) > 200 && (pixel & 0xFF) < 160 ? 1 : 0;
        }
    return inked > 40;
}

TEST(TextDialog, APlayerTypesANameErasesAMistakeAndConfirms) {
    kst::headless::reset();
    const Outcome outcome = run(startGame, {
        waitFrames(2),
        check("the field starts with only the cursor", [] { return text_dialog::dialog().name.empty(); }),
        typeText("Zo\xC3\xAB \xCE\xA9 \xD0\x96x"),
        waitFrames(4),
        pressKey(kst::SCAN_BACKSPACE),
        waitFrames(3),
        check("the name is typed, the x erased", [] {
            return text_dialog::dialog().name == "Zo\xC3\xAB \xCE\xA9 \xD0\x96";
        }),
        check("the name is drawn in the field", nameShown),
        pressKey(kst::SCAN_ENTER),
        waitFrames(3),
        check("Enter confirms the name and stops text input",
              [] { return text_dialog::dialog().confirmed && kst::textInputActive() == 0; }),
    });
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

TEST(TextDialog, EraseTakesAWholeCharacter) {
    std::string text = "a\xD0\x96\xF0\x9F\x98\x80";
    text_dialog::eraseLastCharacter(text);
    EXPECT_EQ(text, "a\xD0\x96");
    text_dialog::eraseLastCharacter(text);
    EXPECT_EQ(text, "a");
    text_dialog::eraseLastCharacter(text);
    text_dialog::eraseLastCharacter(text);
    EXPECT_EQ(text, "");
}

}  // namespace
