// The pages' controls: keys and arrow clicks around the ring, the hover test, and input while
// a transition plays.

#include "demo_fixture.h"

namespace demo_test {
namespace {

std::vector<int32_t> visited;

// Presses (the key, the pad's button) and waits for another page to come to rest, which it notes.
void pressAndNote(std::vector<script::Step>& steps, script::Step press) {
    steps.push_back(script::act([] { visited.push_back(script::pageAtRest()); }));
    steps.push_back(std::move(press));
    steps.push_back(script::runUntil("another page is at rest", [] {
        const int32_t now = script::pageAtRest();
        if (now < 0 || now == visited.back()) return false;
        visited.back() = now;
        return true;
    }, 1000));
}

TEST_F(DemoTest, SpaceGoesForwardAndBackspaceBackAroundTheRing) {
    std::vector<script::Step> steps{script::waitForPage(0)};
    for (int32_t key : {kst::SCAN_SPACE, kst::SCAN_SPACE, kst::SCAN_SPACE, kst::SCAN_SPACE, kst::SCAN_BACKSPACE,
                        kst::SCAN_BACKSPACE, kst::SCAN_BACKSPACE, kst::SCAN_BACKSPACE})
        pressAndNote(steps, script::pressKey(key));
    runAll(std::move(steps));
    // Pages 1…4 are 0…3: on from 4 to 1, back from 1 to 4.
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 3, 0, 3, 2, 1, 0}));
}

TEST_F(DemoTest, ThePadsDpadAndShouldersGoAroundTheRingAsTheKeysDo) {
    std::vector<script::Step> steps{script::waitForPage(0), script::connectGamepad()};
    for (int32_t button : {kst::GAMEPAD_BUTTON_DPAD_RIGHT, kst::GAMEPAD_BUTTON_RIGHT_SHOULDER,
                           kst::GAMEPAD_BUTTON_DPAD_LEFT, kst::GAMEPAD_BUTTON_LEFT_SHOULDER,
                           kst::GAMEPAD_BUTTON_LEFT_SHOULDER})
        pressAndNote(steps, script::pressGamepadButton(0, button));
    runAll(std::move(steps));
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 1, 0, 3}));
}

TEST_F(DemoTest, ClickOnAnArrowGoesThatWay) {
    runAll({script::waitForPage(0),
            pointCursorAtCentreOf(page(0).nextButton), script::pressButton(), script::releaseButton(),
            script::waitForPage(1),
            pointCursorAtCentreOf(page(1).previousButton), script::pressButton(), script::releaseButton(),
            script::waitForPage(0),
            pointCursorAtCentreOf(page(0).previousButton), script::pressButton(), script::releaseButton(),
            script::waitForPage(3)});
}

// The button is pressed on the arrow and released after the pointer has left it.
struct DraggedOff {
    const char* name;
    demo::ArrowButton demo::DemoScreen::*button;
};

void PrintTo(const DraggedOff& dragged, std::ostream* out) { *out << dragged.name; }

class DemoClickTest : public DemoTest, public ::testing::WithParamInterface<DraggedOff> {};

TEST_P(DemoClickTest, ReleasedOffTheArrowSwitchesNothingAndClearsThePress) {
    demo::ArrowButton& button = page(0).*GetParam().button;
    bool pressedWhileDown = false;
    runAll({script::waitForPage(0), pointCursorAtCentreOf(button), waitForHover(button, true),
            script::pressButton(), script::waitFrames(2), script::act([&] { pressedWhileDown = button.pressed != 0; }),
            pointCursorAt(demo::WINDOW_WIDTH / 2, demo::WINDOW_HEIGHT / 2), waitForHover(button, false),
            script::releaseButton(), script::waitFrames(20)});
    EXPECT_TRUE(pressedWhileDown);
    EXPECT_EQ(button.pressed, 0);
    EXPECT_EQ(page(0).nextButton.pressed | page(0).previousButton.pressed, 0);
    EXPECT_EQ(kst::engineState().currentScreen, page(0).index) << "no switch";
}

INSTANTIATE_TEST_SUITE_P(BothArrows, DemoClickTest,
                         ::testing::Values(DraggedOff{"Next", &demo::DemoScreen::nextButton},
                                           DraggedOff{"Previous", &demo::DemoScreen::previousButton}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hit test looks at the cursor picture's corner, 5 px right of and below the pointer, and
// at the button picture's alpha there: only alpha above 100 counts.
TEST_F(DemoTest, HoverFollowsTheCursorCornerAndTheButtonsAlpha) {
    const demo::ArrowButton& next = page(0).nextButton;
    int32_t edge = -1;  // the first column of the button's middle row with alpha above 100
    std::vector<int32_t> hovered;
    auto noteHover = [&] { return script::act([&] { hovered.push_back(next.hovered); }); };
    auto pointerAt = [&](int32_t dx) {
        return script::act([&, dx] { kst::setPointer(next.x + edge + dx, next.y + next.height / 2, -1, -1); });
    };
    runAll({script::waitForPage(0), script::act([&] {
                const int32_t middle = next.height / 2;
                for (int32_t x = 0; x < next.width && edge < 0; ++x)
                    if (kst::getAlpha(next.image, {x, middle}) > demo::BUTTON_HIT_ALPHA) edge = x;
            }),
            // The pointer itself is left of the button's rectangle; the corner is on the edge.
            pointerAt(-demo::CURSOR_OFFSET), script::waitFrames(2), noteHover(),
            // One column further left the corner's pixel has alpha 100 or less.
            pointerAt(-demo::CURSOR_OFFSET - 1), script::waitFrames(2), noteHover()});
    ASSERT_LT(edge, demo::CURSOR_OFFSET) << "the pointer itself should lie left of the button";
    EXPECT_EQ(hovered, (std::vector<int32_t>{-1, 0}));
}

TEST_F(DemoTest, HoverLightsTheArrowAndALongJumpDarkensTheOther) {
    const demo::ArrowButton& next = page(0).nextButton;
    const demo::ArrowButton& previous = page(0).previousButton;
    uint8_t idleOpacity = 0, litOpacity = 0;
    runAll({script::waitForPage(0), script::act([&] { idleOpacity = kst::getOpacity(next.image); }),
            pointCursorAtCentreOf(next), waitForHover(next, true),
            script::act([&] { litOpacity = kst::getOpacity(next.image); }),
            // Straight from one arrow to the other in a single move.
            pointCursorAtCentreOf(previous), waitForHover(previous, true)});
    EXPECT_EQ(idleOpacity, demo::BUTTON_IDLE_OPACITY);
    EXPECT_EQ(litOpacity, demo::BUTTON_HOVER_OPACITY);
    EXPECT_EQ(next.hovered, 0);
    EXPECT_EQ(kst::getOpacity(next.image), demo::BUTTON_IDLE_OPACITY);
}

TEST_F(DemoTest, InputDuringATransitionIsIgnoredAndEscapeWorksAfterIt) {
    int32_t pageAfter = -1;
    bool stillPlaying = false;
    runAll({script::waitForPage(0), script::pressKey(kst::SCAN_SPACE),
            script::runUntil("the transition plays", script::transitionPlaying, 10), script::pressKey(kst::SCAN_SPACE),
            script::pressKey(kst::SCAN_BACKSPACE), script::pressKey(kst::SCAN_ESCAPE),
            pointCursorAtCentreOf(page(0).nextButton), script::pressButton(), script::releaseButton(),
            script::waitFrames(8), script::act([&] { stillPlaying = script::transitionPlaying(); }),
            script::waitForPage(1), script::act([&] { pageAfter = script::pageAtRest(); }),
            script::pressKey(kst::SCAN_ESCAPE), script::expectQuit(10)});
    EXPECT_TRUE(stillPlaying) << "every input above arrived while the transition played";
    EXPECT_EQ(pageAfter, 1) << "one step on, whatever was pressed meanwhile";
    EXPECT_TRUE(quitSeen) << "Escape ends the demo once a page is current again";
}

TEST_F(DemoTest, ClosingTheWindowEndsTheDemo) {
    runAll({script::waitForPage(0), script::closeWindow(), script::expectQuit(10)});
    EXPECT_TRUE(quitSeen);
    EXPECT_TRUE(holdsNoPicture(page(0))) << "quitting leaves the page, which releases its pictures";
}

}  // namespace
}  // namespace demo_test
