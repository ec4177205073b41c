#pragma once
// A bounded queue between exactly one producer thread and one consumer thread, without
// locks: each side only ever writes its own index, and reads the other's with acquire order,
// so a slot is handed over whole.

#include <atomic>
#include <cstdint>

namespace kst {

template <typename T, uint32_t Capacity> struct SpscQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "the capacity is a power of two");
    T slots[Capacity];
    std::atomic<uint32_t> head{0};  // written by the consumer
    std::atomic<uint32_t> tail{0};  // written by the producer
};

// Producer side: false when the queue is full.
template <typename T, uint32_t Capacity> bool push(SpscQueue<T, Capacity>& queue, const T& item) {
    const uint32_t tail = queue.tail.load(std::memory_order_relaxed);
    if (tail - queue.head.load(std::memory_order_acquire) == Capacity) return false;
    queue.slots[tail & (Capacity - 1)] = item;
    queue.tail.store(tail + 1, std::memory_order_release);
    return true;
}

// Consumer side: false when the queue is empty.
template <typename T, uint32_t Capacity> bool pop(SpscQueue<T, Capacity>& queue, T& item) {
    const uint32_t head = queue.head.load(std::memory_order_relaxed);
    if (head == queue.tail.load(std::memory_order_acquire)) return false;
    item = queue.slots[head & (Capacity - 1)];
    queue.head.store(head + 1, std::memory_order_release);
    return true;
}

}  // namespace kst
