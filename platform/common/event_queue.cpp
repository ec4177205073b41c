#include "platform/common/event_queue.h"

namespace kst {

namespace {

Event& at(EventQueue& queue, int32_t position) {
    return queue.events[(queue.first + position) % EVENT_QUEUE_CAPACITY];
}

bool sameAxis(const Event& a, const Event& b) { return a.pad == b.pad && a.padAxis == b.padAxis; }

// A pad's axis joins the queued move of the same axis among the axis moves at the queue's end
// (two sticks moving at once interleave theirs): an axis is a level, the newest is all it says.
bool joinAxis(EventQueue& queue, const Event& event) {
    for (int32_t i = queue.count - 1; i >= 0 && at(queue, i).kind == GAMEPAD_AXIS; --i) {
        if (!sameAxis(at(queue, i), event)) continue;
        at(queue, i).axisValue = event.axisValue;
        return true;
    }
    return false;
}

// Joins `event` to the newest queued event when both are motion of one kind.
bool joinNewest(EventQueue& queue, const Event& event) {
    if (queue.count == 0 || !isMotion(event.kind)) return false;
    if (event.kind == GAMEPAD_AXIS) return joinAxis(queue, event);
    Event& newest = at(queue, queue.count - 1);
    if (newest.kind != event.kind) return false;
    const int32_t deltaX = newest.deltaX, deltaY = newest.deltaY;
    newest = event;
    if (event.kind == POINTER_MOVE) {
        newest.deltaX += deltaX;
        newest.deltaY += deltaY;
    }
    return true;
}

// An axis move may give way only to a later move of the same axis: dropped alone, the axis
// would read its old value for good.
bool mayGiveWay(EventQueue& queue, int32_t position) {
    const Event& event = at(queue, position);
    if (!isMotion(event.kind)) return false;
    if (event.kind != GAMEPAD_AXIS) return true;
    for (int32_t i = position + 1; i < queue.count; ++i)
        if (at(queue, i).kind == GAMEPAD_AXIS && sameAxis(at(queue, i), event)) return true;
    return false;
}

// Position of the oldest motion event that may give way, or -1.
int32_t oldestMotion(EventQueue& queue) {
    for (int32_t i = 0; i < queue.count; ++i)
        if (mayGiveWay(queue, i)) return i;
    return -1;
}

// Takes the event at `position` out, closing the gap; a dropped move's deltas go to the next
// queued move, so the moves still add up to the way travelled.
void removeAt(EventQueue& queue, int32_t position) {
    const Event removed = at(queue, position);
    for (int32_t i = position; i + 1 < queue.count; ++i) at(queue, i) = at(queue, i + 1);
    --queue.count;
    if (removed.kind != POINTER_MOVE) return;
    for (int32_t i = position; i < queue.count; ++i) {
        Event& later = at(queue, i);
        if (later.kind != POINTER_MOVE) continue;
        later.deltaX += removed.deltaX;
        later.deltaY += removed.deltaY;
        return;
    }
}

// Room for `event` in a full ring; false when it is the event that gives way.
bool makeRoom(EventQueue& queue, const Event& event) {
    const int32_t motion = oldestMotion(queue);
    if (motion >= 0) {
        removeAt(queue, motion);
        return true;
    }
    if (isMotion(event.kind)) return false;
    removeAt(queue, 0);
    return true;
}

}  // namespace

bool isMotion(int32_t kind) {
    return kind == POINTER_MOVE || kind == WHEEL || kind == HORIZONTAL_WHEEL || kind == GAMEPAD_AXIS;
}

void pushEvent(EventQueue& queue, const Event& event) {
    std::lock_guard guard(queue.lock);
    if (joinNewest(queue, event)) return;
    if (queue.count == EVENT_QUEUE_CAPACITY && !makeRoom(queue, event)) return;
    at(queue, queue.count) = event;
    ++queue.count;
}

int32_t popEvent(EventQueue& queue, Event& event) {
    std::lock_guard guard(queue.lock);
    if (queue.count == 0) return 0;
    event = queue.events[queue.first];
    queue.first = (queue.first + 1) % EVENT_QUEUE_CAPACITY;
    --queue.count;
    return -1;
}

void clearEvents(EventQueue& queue) {
    std::lock_guard guard(queue.lock);
    queue.first = 0;
    queue.count = 0;
}

bool eventsWaiting(EventQueue& queue) {
    std::lock_guard guard(queue.lock);
    return queue.count > 0;
}

}  // namespace kst
