#pragma once
// Handler lists: the one way the engine and its users tell each other what happened.
// A list holds bare function references and calls them in attachment order when fired.
// Every operation holds the list's own mutex, which is not re-entrant: a handler must not
// add to, remove from or fire the list that is calling it.

#include <cstdint>
#include <cstdlib>

#include "platform/platform.h"

namespace kst {

// Where a list type reports running out of memory while growing.
struct ListOrigin {
    int32_t line;
    const char* unit;
};

// Growth goes through this reallocator so tests can make it fail.
using ListReallocator = void* (*)(void* block, size_t size);
void setListReallocator(ListReallocator reallocator);  // null restores std::realloc
ListReallocator listReallocator();

inline constexpr int32_t LIST_GROWTH = 2;

template <const ListOrigin& Origin, typename... Args>
struct HandlerList {
    using Handler = void (*)(Args...);

    Mutex* mutex = nullptr;
    Handler* handlers = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
    int32_t firing = 0;  // -1 while fire calls the handlers

    HandlerList() : mutex(createMutex()) {}
    // A list destroyed while it fires is one whose handler ended the program (exit from a
    // handler): that fire holds the lock and never returns, so the list is left to the
    // process's end instead of waiting on it.
    ~HandlerList() {
        if (firing != 0) return;
        lockMutex(mutex);
        if (capacity > 0) std::free(handlers);
        unlockMutex(mutex);
        destroyMutex(mutex);
    }
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;
};

template <const ListOrigin& Origin, typename... Args>
void add(HandlerList<Origin, Args...>& list, typename HandlerList<Origin, Args...>::Handler handler) {
    using Handler = typename HandlerList<Origin, Args...>::Handler;
    lockMutex(list.mutex);
    if (list.count == list.capacity) {
        const size_t slots = static_cast<size_t>(list.capacity) + LIST_GROWTH;
        void* grown = listReallocator()(list.handlers, slots * sizeof(Handler));
        if (!grown) {
            unlockMutex(list.mutex);
            fatalError(ERROR_OUT_OF_MEMORY, Origin.line, Origin.unit);
        }
        list.capacity += LIST_GROWTH;
        list.handlers = static_cast<Handler*>(grown);
    }
    list.count += 1;
    list.handlers[list.count - 1] = handler;
    unlockMutex(list.mutex);
}

template <const ListOrigin& Origin, typename... Args>
void remove(HandlerList<Origin, Args...>& list, typename HandlerList<Origin, Args...>::Handler handler) {
    lockMutex(list.mutex);
    const int32_t bound = list.count;
    for (int32_t i = 0; i < bound; ++i) {
        if (list.handlers[i] != handler) continue;
        list.count -= 1;
        for (int32_t j = i; j < bound - 1; ++j) list.handlers[j] = list.handlers[j + 1];
        break;
    }
    unlockMutex(list.mutex);
}

// Arguments pass through unchanged: every handler sees the same references.
template <const ListOrigin& Origin, typename... Args, typename... Passed>
void fire(HandlerList<Origin, Args...>& list, Passed&&... arguments) {
    lockMutex(list.mutex);
    list.firing = -1;
    const int32_t last = list.count - 1;
    for (int32_t i = 0; i <= last; ++i) list.handlers[i](arguments...);
    list.firing = 0;
    unlockMutex(list.mutex);
}

extern const ListOrigin EVENT_LIST_ORIGIN;

// Handlers take no arguments.
using EventList = HandlerList<EVENT_LIST_ORIGIN>;

}  // namespace kst
