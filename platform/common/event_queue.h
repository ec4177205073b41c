#pragma once
// The platform's event queue: a ring of 127 records that drops the oldest when full.
// Backends push from their window message handling; pollEvent pops under the queue's lock.

#include <array>
#include <mutex>

#include "platform/platform.h"

namespace kst {

struct EventQueue {
    std::mutex lock;
    std::array<Event, EVENT_QUEUE_CAPACITY> events{};
    int32_t first = 0;
    int32_t count = 0;
};

void pushEvent(EventQueue& queue, const Event& event);
int32_t popEvent(EventQueue& queue, Event& event);  // -1 with the oldest event, or 0
void clearEvents(EventQueue& queue);
bool eventsWaiting(EventQueue& queue);  // true while an event is queued

}  // namespace kst
