// The pointer hit test, showing and hiding the pointer, the custom cursor drawn by the frame
// loop, and the pointer position the loop follows. CTest runs every case in a process of its own.

#include <gtest/gtest.h>

#include <vector>

#include "kst/engine/engine.h"
#include "kst/imaging/image.h"
#include "platform/headless/headless.h"

namespace {

constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t CURSOR_RED = 0xFFFF0000;
constexpr uint32_t CURSOR_ON_BLACK = 0xFFFE0000;  // alpha-drawn: an opaque source weighs 255/256

void pointAt(int32_t x, int32_t y) {
    kst::engineState().pointerX = x;
    kst::engineState().pointerY = y;
}

class HitTest : public ::testing::Test {
protected:
    void SetUp() override {
        kst::headless::reset();
        kst::openWindow(64, 48, 32, 1, 0, 0);
        kst::setCursorImage(nullptr, 0, 0);
        // 21 × 21 so that the rectangle's inclusive far corner (30, 30) still lies inside it.
        ASSERT_EQ(kst::create(image, 21, 21, 0x65112233, 32), -1);  // alpha 101
        kst::setPixel(image, {1, 0}, 0x64112233);                    // alpha 100
    }
    kst::Image image;
    const kst::Rect rect{10, 10, 20, 20};
};

TEST_F(HitTest, RectangleEdgesBelongToIt) {
    struct Case {
        int32_t x, y, hit;
    };
    for (const Case c : {Case{10, 10, -1}, Case{30, 30, -1}, Case{31, 30, 0}, Case{9, 10, 0}, Case{10, 9, 0},
                         Case{30, 31, 0}, Case{20, 25, -1}}) {
        pointAt(c.x, c.y);
        EXPECT_EQ(kst::isPointerOver(image, rect, 0, 100), c.hit) << c.x << ", " << c.y;
    }
    // A 20 × 20 image ends one pixel short of the rectangle's far edges.
    kst::Image smaller;
    ASSERT_EQ(kst::create(smaller, 20, 20, 0xFFFFFFFF, 32), -1);
    pointAt(30, 30);
    EXPECT_EQ(kst::isPointerOver(smaller, rect, 0, 0), 0);
    pointAt(29, 29);
    EXPECT_EQ(kst::isPointerOver(smaller, rect, 0, 0), -1);
    kst::Image empty;
    EXPECT_EQ(kst::isPointerOver(empty, rect, 0, 0), 0);
}

TEST_F(HitTest, AlphaAboveTheThresholdOrAnyColourButTheKey) {
    pointAt(10, 10);  // alpha 101
    EXPECT_EQ(kst::isPointerOver(image, rect, 0, 100), -1);
    EXPECT_EQ(kst::isPointerOver(image, rect, 0, 101), 0);
    EXPECT_EQ(kst::isPointerOver(image, rect, 0, 255), 0);
    EXPECT_EQ(kst::isPointerOver(image, rect, 0, static_cast<uint32_t>(-1)), 0);  // a negative threshold never hits
    pointAt(11, 10);  // alpha 100
    EXPECT_EQ(kst::isPointerOver(image, rect, 0, 100), 0);
    EXPECT_EQ(kst::isPointerOver(image, rect, 0, 99), -1);
    // By colour: the whole pixel, alpha included, against the key.
    EXPECT_EQ(kst::isPointerOver(image, rect, -1, 0x64112233), 0);
    EXPECT_EQ(kst::isPointerOver(image, rect, 1, 0x65112233), -1);
    EXPECT_EQ(kst::isPointerOver(image, rect, 1, 0x00112233), -1);
}

TEST_F(HitTest, CursorOffsetMovesTheTestedPoint) {
    kst::Image cursor;
    ASSERT_EQ(kst::create(cursor, 2, 2, CURSOR_RED, 32), -1);
    const kst::Rect at105{105, 105, 0, 0};
    pointAt(100, 100);
    EXPECT_EQ(kst::isPointerOver(image, at105, 0, 0), 0);
    kst::setCursorImage(&cursor, 5, 5);
    EXPECT_EQ(kst::isPointerOver(image, at105, 0, 0), -1);
    // Dropping the picture keeps the offsets, but the test point is the pointer again.
    kst::setCursorImage(nullptr, 9, 9);
    EXPECT_EQ(kst::engineState().cursorOffsetX, 5);
    EXPECT_EQ(kst::isPointerOver(image, at105, 0, 0), 0);
    kst::setCursorImage(&cursor, 0, 0);
    EXPECT_EQ(kst::isPointerOver(image, at105, 0, 0), 0);
}

TEST(CursorTest, ShowAndHideReadThePointerOnlyWithoutAPicture) {
    kst::headless::reset();
    kst::openWindow(64, 48, 32, 1, 0, 0);
    kst::Engine& engine = kst::engineState();
    kst::setCursorImage(nullptr, 0, 0);
    kst::headless::placePointer(7, 8);
    kst::showCursor();
    EXPECT_EQ(engine.cursorVisible, -1);
    EXPECT_TRUE(kst::headless::systemPointerVisible());
    EXPECT_EQ(engine.pointerX, 7);
    EXPECT_EQ(engine.pointerY, 8);
    kst::hideCursor();
    EXPECT_EQ(engine.cursorVisible, 0);
    EXPECT_FALSE(kst::headless::systemPointerVisible());

    kst::Image cursor;
    ASSERT_EQ(kst::create(cursor, 2, 2, CURSOR_RED, 32), -1);
    kst::setCursorImage(&cursor, 0, 0);
    kst::headless::placePointer(30, 40);
    kst::showCursor();  // only the flag: the system pointer stays hidden and the position unread
    EXPECT_EQ(engine.cursorVisible, -1);
    EXPECT_FALSE(kst::headless::systemPointerVisible());
    EXPECT_EQ(engine.pointerX, 7);
    kst::setCursorImage(nullptr, 0, 0);
}

// The frame loop with a 2 × 2 cursor picture at offset (3, 4) over a black screen.
struct CursorFrame {
    int32_t kind;
    int32_t drawnX, drawnY;  // where the picture's top-left corner is, -1 when it is not drawn
};
std::vector<CursorFrame> frames;
kst::Image cursorPicture;

CursorFrame lookForCursor(int32_t kind) {
    const kst::ImageBuffer* window = kst::windowFramebuffer();
    int32_t count = 0, x = -1, y = -1;
    for (int32_t row = 0; row < window->height; ++row) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(window->row(row));
        for (int32_t column = 0; column < window->width; ++column) {
            if (pixels[column] != CURSOR_ON_BLACK) continue;
            if (count++ == 0) x = column, y = row;
        }
    }
    EXPECT_TRUE(count == 0 || count == 4) << count;
    return {kind, x, y};
}

void blackScreen(kst::Image& target) { kst::drawBox(target.buffer, 0, 0, 64, 48, BLACK, 1); }

kst::Event windowEvent(int32_t kind, int32_t x = 0, int32_t y = 0) {
    kst::Event event{};
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

void recordCursor(float, int32_t kind, kst::Event&) {
    frames.push_back(lookForCursor(kind));
    if (frames.size() == 6) kst::headless::queueEvent(windowEvent(kst::POINTER_LEAVE));
    if (frames.size() == 7) kst::headless::queueEvent(windowEvent(kst::POINTER_MOVE, 20, 20));
    if (frames.size() == 8) kst::quit(-1);
}

void startWithCursor() {
    const int32_t screen = kst::addScreen();
    kst::add(kst::screenAt(screen).onRender, blackScreen);
    kst::add(kst::screenAt(screen).onUpdate, recordCursor);
    ASSERT_EQ(kst::create(cursorPicture, 2, 2, CURSOR_RED, 32), -1);
    kst::setCursorImage(&cursorPicture, 3, 4);
    kst::showCursor();
    kst::headless::queueEvent(windowEvent(kst::KEY_DOWN));
    kst::headless::queueEvent(windowEvent(kst::POINTER_MOVE, 31, 32));
    kst::switchScreenNow(screen);
}

TEST(CursorLoopTest, DrawnOnFramesWithoutOtherInputFollowingThePointerWhileInside) {
    kst::headless::reset();
    kst::headless::placePointer(30, 30);
    kst::headless::queueEvent(windowEvent(kst::POINTER_ENTER, 30, 30));
    kst::add(kst::engineState().onStart, startWithCursor);
    ASSERT_EQ(kst::startEngine(64, 48, 0, 4), -1);
    EXPECT_FALSE(kst::headless::systemPointerVisible());  // hidden at start, and the picture leaves it so
    // Queued: the enter at (30, 30), the key, a move; start-up itself queues no pointer move.
    const std::vector<std::vector<int32_t>> expected = {
        {-1, 33, 34},                 // entered: drawn where the enter put the pointer
        {kst::KEY_DOWN, -1, -1},      // a frame with other input shows no cursor
        {kst::POINTER_MOVE, 34, 36},  // followed
        {-1, 34, 36},                 // no input: drawn again
        {-1, 34, 36},                 //
        {-1, 34, 36},                 //
        {-1, -1, -1},                 // left: not drawn, the last position kept
        {kst::POINTER_MOVE, -1, -1},  // followed outside the window, but not drawn
    };
    ASSERT_EQ(frames.size(), expected.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ((std::vector<int32_t>{frames[i].kind, frames[i].drawnX, frames[i].drawnY}), expected[i])
            << "frame " << i + 1;
    }
    EXPECT_EQ(kst::engineState().pointerX, 20);
    kst::setCursorImage(nullptr, 0, 0);
    kst::release(cursorPicture);
}

// Where the engine knows the pointer to be, and that it never moves the user's pointer on its
// own.
kst::Image button;
const kst::Rect BUTTON_RECT{10, 10, 19, 19};
struct Seen {
    int32_t kind, x, y, over;
};
std::vector<Seen> seen;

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
    // The focus event keeps the two moves apart: moves waiting together would be one.
    for (const kst::Event& e : {windowEvent(kst::POINTER_ENTER, 50, 40), windowEvent(kst::POINTER_MOVE, 15, 15),
                                windowEvent(kst::FOCUS_GAINED), windowEvent(kst::POINTER_MOVE, 40, 15),
                                windowEvent(kst::POINTER_LEAVE, 0, 0)})
        kst::headless::queueEvent(e);
    kst::add(kst::engineState().onStart, startWithoutCursorPicture);
    ASSERT_EQ(kst::startEngine(64, 48, 0, 0), -1);
    const std::vector<std::vector<int32_t>> expected = {
        {-1, 50, 40, 0},                 // entered outside the button
        {kst::POINTER_MOVE, 15, 15, -1},  // on it
        {-1, 15, 15, -1},                 //
        {kst::POINTER_MOVE, 40, 15, 0},   // off it again
        {-1, 40, 15, 0},                 // a leave carries no position: the last one stays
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
