/*
 * Keeps one process-wide reallocator for growing handler lists; null is stored as is and read back
 * as std::realloc.
 */
#include "kst/event/event.h"

namespace kst {

const ListOrigin EVENT_LIST_ORIGIN{295, "kst/event/event"};

namespace {

ListReallocator currentReallocator = nullptr;

}  // namespace

void setListReallocator(ListReallocator reallocator) { currentReallocator = reallocator; }

ListReallocator listReallocator() { return currentReallocator ? currentReallocator : &std::realloc; }

}  // namespace kst
