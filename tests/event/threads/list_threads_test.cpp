// Handler lists used from several threads at once, built with ThreadSanitizer: adds, removes
// and firings on other threads while one thread's handlers change the list they are called
// from, and the reallocator swapped while lists grow.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "kst/event/event.h"

namespace {

constexpr int32_t ROUNDS = 2000;

kst::EventList shared;
std::atomic<int32_t> oneShotCalls{0};
std::atomic<int32_t> steadyCalls{0};

void steady() { steadyCalls.fetch_add(1); }
void churned() {}
void oneShot() {
    oneShotCalls.fetch_add(1);
    kst::remove(shared, oneShot);
}
void reAdding() {
    kst::remove(shared, reAdding);
    kst::add(shared, reAdding);
}

// Each firing's handlers see one firing at a time: a handler never runs inside another
// thread's firing of the same list.
std::atomic<int32_t> inside{0};
std::atomic<int32_t> overlaps{0};
void exclusive() {
    if (inside.fetch_add(1) != 0) overlaps.fetch_add(1);
    inside.fetch_sub(1);
}

TEST(ListThreads, AddRemoveAndFireFromSeveralThreadsWhileHandlersChangeTheList) {
    kst::add(shared, steady);
    kst::add(shared, exclusive);
    kst::add(shared, reAdding);
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < 2; ++t)
        threads.emplace_back([] {
            for (int32_t i = 0; i < ROUNDS; ++i) kst::fire(shared);
        });
    threads.emplace_back([] {
        for (int32_t i = 0; i < ROUNDS; ++i) kst::add(shared, oneShot);
    });
    threads.emplace_back([] {
        for (int32_t i = 0; i < ROUNDS; ++i) {
            kst::add(shared, churned);
            kst::remove(shared, churned);
        }
    });
    for (std::thread& thread : threads) thread.join();
    kst::fire(shared);  // the one-shots still attached go now
    EXPECT_EQ(oneShotCalls.load(), ROUNDS);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_GE(steadyCalls.load(), 2 * ROUNDS);
    // steady, exclusive and reAdding, in some order, and nothing else.
    EXPECT_EQ(shared.count, 3);
}

std::atomic<int32_t> reallocations{0};
void* countingReallocator(void* block, size_t size) {
    reallocations.fetch_add(1);
    return std::realloc(block, size);
}

TEST(ListThreads, SettingTheReallocatorWhileListsGrowElsewhere) {
    std::thread grower([] {
        for (int32_t i = 0; i < 200; ++i) {
            kst::EventList list;
            for (int32_t n = 0; n < 8; ++n) kst::add(list, steady);
        }
    });
    for (int32_t i = 0; i < 200; ++i) {
        kst::setListReallocator(countingReallocator);
        kst::setListReallocator(nullptr);
    }
    grower.join();
    EXPECT_EQ(kst::listReallocator(), &std::realloc);
}

}  // namespace
