/*
 * Keeps the live records in `count` slots from `first` on, wrapping at the array's end; each
 * operation holds the lock throughout.
 */
#include "platform/common/event_queue.h"

namespace kst {

void pushEvent(EventQueue& queue, const Event& event) {
    std::lock_guard guard(queue.lock);
    // Dropping the oldest frees the slot written next: at capacity 127 with first 5, first becomes
    // 6, count 126, and (6 + 126) % 127 is 5.
    if (queue.count == EVENT_QUEUE_CAPACITY) {
        queue.first = (queue.first + 1) % EVENT_QUEUE_CAPACITY;
        --queue.count;
    }
    queue.events[(queue.first + queue.count) % EVENT_QUEUE_CAPACITY] = event;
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
