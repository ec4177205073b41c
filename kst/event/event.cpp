#include "kst/event/event.h"

#include <atomic>

namespace kst {

const ListOrigin EVENT_LIST_ORIGIN{295, "kst/event/event", "EventList"};

namespace {

// Atomic: a test may swap it while lists grow on other threads.
std::atomic<ListReallocator> currentReallocator{nullptr};

}  // namespace

void setListReallocator(ListReallocator reallocator) { currentReallocator.store(reallocator); }

ListReallocator listReallocator() {
    const ListReallocator reallocator = currentReallocator.load();
    return reallocator ? reallocator : &std::realloc;
}

namespace list_detail {

void reportRefiredList(const ListOrigin& origin) {
    fatalError(ERROR_LIST_REFIRED, origin.line, origin.unit, origin.name);
}

}  // namespace list_detail

}  // namespace kst
