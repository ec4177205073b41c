#pragma once
// The platform's event queue: a ring of 127 records. Backends push from their window message
// handling; pollEvent pops under the queue's lock.
//
// Motion is kept as what it means, not as every report the mouse made: a pointer move pushed
// right behind another queued pointer move joins it (the newest position, the deltas summed),
// and a wheel step right behind a queued step of the same wheel joins it (the newest running
// total). A pad's axis move joins the queued move of the same axis among the axis moves at the
// queue's end. So a key or button waits at most for the one move before it, however fast the
// mouse reports. A full ring makes room by dropping its oldest motion event (its deltas go to the next
// move), or the new event when it is motion and nothing older is; only a ring full of other
// kinds drops its oldest event, as a plain ring does.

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

// Pointer moves, wheel steps and pad axis moves: the kinds that join their like and give way
// when full (an axis move only to a later one of the same axis).
bool isMotion(int32_t kind);

}  // namespace kst
