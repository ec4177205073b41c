// The event ring: motion waiting together is one event, and motion gives way when it is full.

#include <gtest/gtest.h>

#include <vector>

#include "platform/common/event_queue.h"

namespace kst {
namespace {

Event made(int32_t kind, int32_t field = 0, int32_t y = 0, int32_t deltaX = 0, int32_t deltaY = 0) {
    Event event{};
    event.kind = kind;
    event.scanCode = field;  // x, the button and the wheel total share its place
    event.y = y;
    event.deltaX = deltaX;
    event.deltaY = deltaY;
    return event;
}

std::vector<Event> drain(EventQueue& queue) {
    std::vector<Event> events;
    Event event{};
    while (popEvent(queue, event)) events.push_back(event);
    return events;
}

TEST(EventQueue, MovesWaitingTogetherAreOneMoveToTheNewestPositionWithTheDeltasSummed) {
    EventQueue queue;
    for (int32_t i = 1; i <= 1000; ++i) pushEvent(queue, made(POINTER_MOVE, i, 2 * i, 1, 2));
    pushEvent(queue, made(KEY_DOWN, SCAN_SPACE));
    const std::vector<Event> events = drain(queue);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, POINTER_MOVE);
    EXPECT_EQ(events[0].x, 1000);
    EXPECT_EQ(events[0].y, 2000);
    EXPECT_EQ(events[0].deltaX, 1000);
    EXPECT_EQ(events[0].deltaY, 2000);
    EXPECT_EQ(events[1].kind, KEY_DOWN);
}

// Anything between two moves keeps them apart; so does the frame that took the first.
TEST(EventQueue, AMoveSeparatedByAnotherEventStaysItsOwn) {
    EventQueue queue;
    pushEvent(queue, made(POINTER_MOVE, 10, 10, 1, 1));
    pushEvent(queue, made(BUTTON_DOWN, BUTTON_LEFT));
    pushEvent(queue, made(POINTER_MOVE, 20, 20, 10, 10));
    pushEvent(queue, made(WHEEL, 1));
    pushEvent(queue, made(POINTER_MOVE, 30, 30, 10, 10));
    Event event{};
    ASSERT_EQ(popEvent(queue, event), -1);
    pushEvent(queue, made(POINTER_MOVE, 40, 40, 10, 10));
    std::vector<Event> events = drain(queue);
    events.insert(events.begin(), event);
    std::vector<int32_t> kinds, xs;
    for (const Event& e : events) {
        kinds.push_back(e.kind);
        xs.push_back(e.x);
    }
    EXPECT_EQ(kinds, (std::vector<int32_t>{POINTER_MOVE, BUTTON_DOWN, POINTER_MOVE, WHEEL, POINTER_MOVE}));
    EXPECT_EQ(xs, (std::vector<int32_t>{10, BUTTON_LEFT, 20, 1, 40}));
    EXPECT_EQ(events[4].deltaX, 20);
}

TEST(EventQueue, WheelStepsOfOneWheelJoinWithTheNewestTotal) {
    EventQueue queue;
    for (int32_t total : {1, 2, 3}) pushEvent(queue, made(WHEEL, total));
    for (int32_t total : {-1, -2}) pushEvent(queue, made(HORIZONTAL_WHEEL, total));
    pushEvent(queue, made(WHEEL, 2));
    const std::vector<Event> events = drain(queue);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, WHEEL);
    EXPECT_EQ(events[0].wheel, 3);
    EXPECT_EQ(events[1].kind, HORIZONTAL_WHEEL);
    EXPECT_EQ(events[1].horizontalWheel, -2);
    EXPECT_EQ(events[2].wheel, 2);
}

// 126 presses and releases with a move among them: the ring is full, and the next key takes the
// move's place; the move's deltas go to the next move, so the way travelled still adds up.
TEST(EventQueue, AFullRingDropsMotionBeforeAnyKey) {
    EventQueue queue;
    pushEvent(queue, made(POINTER_MOVE, 5, 5, 5, 5));
    for (int32_t i = 0; i < EVENT_QUEUE_CAPACITY - 2; ++i) pushEvent(queue, made(i % 2 ? KEY_UP : KEY_DOWN, i));
    pushEvent(queue, made(POINTER_MOVE, 7, 7, 2, 2));
    pushEvent(queue, made(KEY_DOWN, 500));  // full: the oldest motion, the first move, gives way
    pushEvent(queue, made(KEY_UP, 501));     // full: the other move gives way
    pushEvent(queue, made(POINTER_MOVE, 9, 9, 1, 1));  // full of keys: the new move gives way
    const std::vector<Event> events = drain(queue);
    ASSERT_EQ(events.size(), static_cast<size_t>(EVENT_QUEUE_CAPACITY));
    for (int32_t i = 0; i < EVENT_QUEUE_CAPACITY - 2; ++i) EXPECT_EQ(events[i].scanCode, i) << "key " << i;
    EXPECT_EQ(events[EVENT_QUEUE_CAPACITY - 2].scanCode, 500);
    EXPECT_EQ(events[EVENT_QUEUE_CAPACITY - 1].scanCode, 501);
}

TEST(EventQueue, ADroppedMoveHandsItsDeltasToTheNextMove) {
    EventQueue queue;
    pushEvent(queue, made(POINTER_MOVE, 5, 5, 5, 6));
    pushEvent(queue, made(KEY_DOWN, 1));
    pushEvent(queue, made(POINTER_MOVE, 7, 7, 2, 1));
    for (int32_t i = 3; i < EVENT_QUEUE_CAPACITY; ++i) pushEvent(queue, made(KEY_DOWN, i));
    pushEvent(queue, made(KEY_DOWN, 1000));  // full: the first move gives way
    const std::vector<Event> events = drain(queue);
    ASSERT_EQ(events.size(), static_cast<size_t>(EVENT_QUEUE_CAPACITY));
    EXPECT_EQ(events[0].kind, KEY_DOWN);
    EXPECT_EQ(events[1].kind, POINTER_MOVE);
    EXPECT_EQ(events[1].x, 7);
    EXPECT_EQ(events[1].deltaX, 7);
    EXPECT_EQ(events[1].deltaY, 7);
    EXPECT_EQ(events.back().scanCode, 1000);
}

// With nothing but keys queued, a plain ring's rule holds: the oldest goes.
TEST(EventQueue, ARingFullOfKeysDropsTheOldest) {
    EventQueue queue;
    for (int32_t i = 0; i < EVENT_QUEUE_CAPACITY + 3; ++i) pushEvent(queue, made(KEY_DOWN, i));
    const std::vector<Event> events = drain(queue);
    ASSERT_EQ(events.size(), static_cast<size_t>(EVENT_QUEUE_CAPACITY));
    EXPECT_EQ(events.front().scanCode, 3);
    EXPECT_EQ(events.back().scanCode, EVENT_QUEUE_CAPACITY + 2);
}

Event axis(int32_t pad, int32_t which, float value) {
    Event event = made(GAMEPAD_AXIS, pad, which);
    event.axisValue = value;
    return event;
}

// Two sticks moving at once interleave their moves; each axis keeps only its newest value,
// and a button between them keeps the moves before it apart from those after.
TEST(EventQueue, PadAxisMovesJoinTheQueuedMoveOfTheSameAxis) {
    EventQueue queue;
    for (int32_t i = 1; i <= 50; ++i) {
        pushEvent(queue, axis(0, GAMEPAD_AXIS_LEFT_X, i / 50.0f));
        pushEvent(queue, axis(0, GAMEPAD_AXIS_LEFT_Y, -i / 50.0f));
        pushEvent(queue, axis(1, GAMEPAD_AXIS_LEFT_X, 0.5f));
    }
    pushEvent(queue, made(GAMEPAD_BUTTON_DOWN, 0, GAMEPAD_BUTTON_SOUTH));
    pushEvent(queue, axis(0, GAMEPAD_AXIS_LEFT_X, 0.25f));
    const std::vector<Event> events = drain(queue);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].axisValue, 1.0f);
    EXPECT_EQ(events[1].axisValue, -1.0f);
    EXPECT_EQ(events[2].pad, 1);
    EXPECT_EQ(events[3].kind, GAMEPAD_BUTTON_DOWN);
    EXPECT_EQ(events[4].axisValue, 0.25f);
}

// A full ring: an axis move gives way only to a later move of its own axis, never alone.
TEST(EventQueue, AnAxisMoveGivesWayOnlyToALaterOneOfItsAxis) {
    EventQueue queue;
    pushEvent(queue, axis(0, GAMEPAD_AXIS_LEFT_X, 0.5f));
    pushEvent(queue, made(KEY_DOWN, 1));
    pushEvent(queue, axis(0, GAMEPAD_AXIS_LEFT_Y, 0.5f));
    pushEvent(queue, made(KEY_DOWN, 2));
    pushEvent(queue, axis(0, GAMEPAD_AXIS_LEFT_X, 0.75f));
    for (int32_t i = 5; i < EVENT_QUEUE_CAPACITY; ++i) pushEvent(queue, made(KEY_DOWN, 100 + i));
    pushEvent(queue, made(KEY_DOWN, 1000));  // full: the first LEFT_X move gives way
    pushEvent(queue, made(KEY_DOWN, 1001));  // full: no motion may give way, the oldest key goes
    const std::vector<Event> events = drain(queue);
    ASSERT_EQ(events.size(), static_cast<size_t>(EVENT_QUEUE_CAPACITY));
    EXPECT_EQ(events[0].kind, GAMEPAD_AXIS);
    EXPECT_EQ(events[0].padAxis, GAMEPAD_AXIS_LEFT_Y);
    EXPECT_EQ(events[2].axisValue, 0.75f);
    EXPECT_EQ(events.back().scanCode, 1001);
}

}  // namespace
}  // namespace kst
