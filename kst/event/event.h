#pragma once
// Handler lists: the one way the engine and its users tell each other what happened.
// A list holds bare function references and calls them in attachment order when fired.
//
// Handlers may change the list that is calling them:
//   remove   takes effect at once: a handler removed (itself or a later one) is not called
//            again in the firing under way;
//   add      takes effect from the next firing on.
// A list fired again from one of its own handlers, on the same thread, ends the program with
// the fatal report naming the list type (it would otherwise call its handlers without end).
// Lists are thread-safe: any thread may add, remove and fire. Firings of one list from
// different threads take turns, so each handler sees the calls of one firing in order; a
// handler must therefore not wait for another thread that fires the same list.
// A handler's exception ends the firing, leaves the list usable and reaches fire's caller.

#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/platform.h"

namespace kst {

// Where a list type reports running out of memory while growing, or being fired from one of
// its own handlers; `name` is the type's, as the second report gives it.
struct ListOrigin {
    int32_t line;
    const char* unit;
    const char* name = "a handler list";
};

// Growth -----------------------------------------------------------------------------------
// Growth goes through this reallocator so tests can make it fail. Safe from any thread.
using ListReallocator = void* (*)(void* block, size_t size);
void setListReallocator(ListReallocator reallocator);  // null restores std::realloc
ListReallocator listReallocator();                     // the one growth uses now

inline constexpr int32_t LIST_GROWTH = 2;

// The list --------------------------------------------------------------------------------
template <const ListOrigin& Origin, typename... Args>
struct HandlerList {
    using Handler = void (*)(Args...);

    Mutex* mutex = nullptr;  // guards every field below, never held while a handler runs
    Handler* handlers = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
    int32_t firing = 0;  // -1 while fire calls the handlers

    // The firing under way: held by its thread from start to end, so firings take turns.
    Mutex* fireMutex = nullptr;
    std::thread::id firingThread;
    int32_t nextSlot = 0;  // the next handler this firing calls
    int32_t endSlot = 0;   // one past the last it calls (later additions wait for the next)

    HandlerList() : mutex(createMutex()), fireMutex(createMutex()) {}
    // A list destroyed while it fires is one whose handler ended the program (exit from a
    // handler): that fire never returns, so the list is left to the process's end.
    ~HandlerList() {
        lockMutex(mutex);
        const bool inUse = firing != 0;
        if (!inUse && capacity > 0) std::free(handlers);
        unlockMutex(mutex);
        if (inUse) return;
        destroyMutex(mutex);
        destroyMutex(fireMutex);
    }
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;
};

// Operations -------------------------------------------------------------------------------
// add(list, handler)       attaches at the end (the same handler may be attached twice)
// remove(list, handler)    detaches its first attachment, if any
// fire(list, arguments…)   calls every handler in order, passing the arguments unchanged

namespace list_detail {

[[noreturn]] void reportRefiredList(const ListOrigin& origin);

// One firing: takes the list's turn on construction and gives it back on destruction, also
// when a handler throws.
template <const ListOrigin& Origin, typename... Args>
class Firing {
public:
    using List = HandlerList<Origin, Args...>;

    explicit Firing(List& list) : list_(list) {
        const std::thread::id self = std::this_thread::get_id();
        lockMutex(list.mutex);
        const bool refired = list.firing != 0 && list.firingThread == self;
        unlockMutex(list.mutex);
        if (refired) reportRefiredList(Origin);
        lockMutex(list.fireMutex);
        lockMutex(list.mutex);
        list.firing = -1;
        list.firingThread = self;
        list.nextSlot = 0;
        list.endSlot = list.count;
        unlockMutex(list.mutex);
    }
    ~Firing() {
        lockMutex(list_.mutex);
        list_.firing = 0;
        list_.firingThread = std::thread::id();
        unlockMutex(list_.mutex);
        unlockMutex(list_.fireMutex);
    }
    Firing(const Firing&) = delete;
    Firing& operator=(const Firing&) = delete;

    // The next handler to call, read afresh each time so removals made meanwhile count.
    bool next(typename List::Handler& handler) {
        lockMutex(list_.mutex);
        const bool more = list_.nextSlot < list_.endSlot;
        if (more) handler = list_.handlers[list_.nextSlot++];
        unlockMutex(list_.mutex);
        return more;
    }

private:
    List& list_;
};

}  // namespace list_detail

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
        // A firing under way skips the removed slot and keeps its place among the others.
        if (list.firing != 0 && i < list.endSlot) {
            list.endSlot -= 1;
            if (i < list.nextSlot) list.nextSlot -= 1;
        }
        break;
    }
    unlockMutex(list.mutex);
}

// Arguments pass through unchanged: every handler sees the same references.
template <const ListOrigin& Origin, typename... Args, typename... Passed>
void fire(HandlerList<Origin, Args...>& list, Passed&&... arguments) {
    list_detail::Firing<Origin, Args...> firing(list);
    typename HandlerList<Origin, Args...>::Handler handler = nullptr;
    while (firing.next(handler)) handler(arguments...);
}

extern const ListOrigin EVENT_LIST_ORIGIN;

// Handlers take no arguments.
using EventList = HandlerList<EVENT_LIST_ORIGIN>;

}  // namespace kst
