// Where the engine knows the pointer to be, and that it never moves the user's pointer on its
// own. Played by the headless frame loop; CTest runs every case in a process of its own.

#include <gtest/gtest.h>

#include <vector>

#include "kst/engine/engine.h"
#include "kst/imaging/image.h"
#include "platform/headless/headless.h"

namespace {

kst::Image button;
const kst::Rect BUTTON_RECT{10, 10, 19, 19};
struct Seen {
    int32_t kind, x, y, over;
};
std::vector<Seen> seen;

kst::Event pointerEvent(int32_t kind, int32_t x, int32_t y) {
    kst::Event event{};
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

void recordPointer(float, int32_t kind, kst::Event&) {
    const kst::Point at = kst::pointerPosition();
    seen.push_back({kind, at.x, at.y, kst::isPointerOver(button, BUTTON_RECT, 0, 0)});
    if (seen.size() == 5) kst::quit(-1);
}

// A game without a cursor picture: the position follows every move and enter, and the
// button's hit test answers from it.
void startWithoutCursorPicture() {
    ASSERT_EQ(kst::create(button, 20, 20, 0xFFFFFFFF, 32), -1);
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onUpdate, recordPointer);
    kst::switchScreenNow(screen);
}

TEST(PointerTest, FollowedOnEveryMoveAndEnterWithoutACursorPicture) {
    kst::headless::reset();
    kst::headless::placePointer(50, 40);
    for (const kst::Event& e : {pointerEvent(kst::POINTER_ENTER, 50, 40), pointerEvent(kst::POINTER_MOVE, 15, 15),
                                pointerEvent(kst::POINTER_MOVE, 40, 15), pointerEvent(kst::POINTER_LEAVE, 0, 0)})
        kst::headless::queueEvent(e);
    kst::add(kst::engineState().onStart, startWithoutCursorPicture);
    ASSERT_EQ(kst::startEngine(64, 48, 0, 0), -1);
    const std::vector<std::vector<int32_t>> expected = {
        {-1, 50, 40, 0},                 // entered outside the button
        {kst::POINTER_MOVE, 15, 15, -1},  // on it
        {kst::POINTER_MOVE, 40, 15, 0},   // off it again
        {-1, 40, 15, 0},                 // a leave carries no position: the last one stays
        {-1, 40, 15, 0},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ((std::vector<int32_t>{seen[i].kind, seen[i].x, seen[i].y, seen[i].over}), expected[i])
            << "frame " << i + 1;
    kst::release(button);
}

// Start-up hides the pointer without moving it, and showing or hiding queues nothing.
void quitAtOnce(float, int32_t, kst::Event&) { kst::quit(-1); }
std::vector<int32_t> queuedAfter;
void startAndShowAndHide() {
    queuedAfter.push_back(kst::headless::queuedEventCount());
    kst::showCursor();
    kst::hideCursor();
    kst::showCursor();
    queuedAfter.push_back(kst::headless::queuedEventCount());
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onUpdate, quitAtOnce);
    kst::switchScreenNow(screen);
}

TEST(PointerTest, ShowingAndHidingChangeOnlyTheVisibility) {
    kst::headless::reset();
    kst::headless::placePointer(50, 40);
    kst::add(kst::engineState().onStart, startAndShowAndHide);
    ASSERT_EQ(kst::startEngine(64, 48, 0, 0), -1);
    EXPECT_EQ(queuedAfter, (std::vector<int32_t>{0, 0}));  // no pointer move, from start-up or after
    EXPECT_TRUE(kst::headless::systemPointerVisible());
    int32_t x, y, wheel, buttons, clip;
    kst::getPointer(x, y, wheel, buttons, clip);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 40);
}

}  // namespace
