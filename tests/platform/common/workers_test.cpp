/*
 * Checks how forRowBands cuts rows into bands and which thread runs them. The Workers tests run
 * with 1, 2, 7 and 16 workers through the shared fixture, whose threshold of 0 lets even one row
 * count as enough work. The WorkerCount tests have no fixture: they change the process-wide
 * settings themselves and have to put the defaults back before they end, or later tests would run
 * with them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "split_fixture.h"

namespace kst::test {

namespace {

using Workers = SplitOnWorkers;

TEST_P(Workers, BandsCoverEveryRowOnceInOrderedRuns) {
    for (const int32_t rows : {1, 2, 3, 7, 64, 1000}) {
        // One counter per row, atomic because bands may run at the same time.
        std::vector<std::atomic<int32_t>> visits(static_cast<size_t>(rows));
        std::atomic<int32_t> bands{0};
        forRowBands(rows, 1, [&](int32_t first, int32_t end) {
            EXPECT_LT(first, end);
            for (int32_t y = first; y < end; ++y) ++visits[y];
            ++bands;
        });
        for (int32_t y = 0; y < rows; ++y) ASSERT_EQ(visits[y].load(), 1) << rows << " rows, row " << y;
        // There are as many bands as workers, but no band is empty: 3 rows on 7 workers make 3
        // bands, 1000 rows make 7.
        EXPECT_EQ(bands.load(), std::min(rows, GetParam()));
    }
}

TEST_P(Workers, ABandThatSplitsAgainRunsItsBandsItself) {
    std::atomic<int32_t> inner{0};
    forRowBands(8, 1, [&](int32_t first, int32_t end) {
        const std::thread::id here = std::this_thread::get_id();
        // The inner split has to stay on the thread of its outer band; the inner lengths still add
        // up to the 8 outer rows.
        forRowBands(end - first, 1, [&](int32_t a, int32_t b) {
            EXPECT_EQ(std::this_thread::get_id(), here);
            inner += b - a;
        });
    });
    EXPECT_EQ(inner.load(), 8);
}

TEST_P(Workers, ManyJobsInARowAndFromTwoThreads) {
    std::atomic<int64_t> sum{0};
    auto jobs = [&] {
        for (int32_t job = 0; job < 500; ++job)
            forRowBands(37, 1, [&](int32_t first, int32_t end) {
                for (int32_t y = first; y < end; ++y) sum += y;
            });
    };
    std::thread other(jobs);
    jobs();
    other.join();
    // Rows 0 to 36 add up to 666, so two threads with 500 jobs each give 666000; a lost or
    // repeated band would change the sum.
    EXPECT_EQ(sum.load(), 2 * 500 * (36 * 37 / 2));
}

INSTANTIATE_TEST_SUITE_P(OneTwoAndMany, Workers, ::testing::Values(1, 2, 7, 16));

// The README's example, as a game calls it.
void drawEverythingOnOneThread() {
    kst::setWorkerCount(1);  // every pixel loop on the calling thread; 0 goes back to the default
}

TEST(WorkerCount, TheReadmeExampleKeepsEveryBandOnTheCallingThread) {
    drawEverythingOnOneThread();
    // With the threshold at 0 the amount of work no longer holds the job back, so the count of 1
    // alone must keep it on the caller.
    setWorkerThreshold(0);
    const std::thread::id caller = std::this_thread::get_id();
    forRowBands(64, 1, [&](int32_t, int32_t) { EXPECT_EQ(std::this_thread::get_id(), caller); });
    setWorkerThreshold(DEFAULT_WORKER_THRESHOLD);
    setWorkerCount(0);
}

TEST(WorkerCount, SetAndDefault) {
    setWorkerCount(3);
    EXPECT_EQ(workerCount(), 3);
    setWorkerCount(1000);
    // Counts above 64 are cut to 64. For the default, just the lower bound of 1 is checked.
    EXPECT_EQ(workerCount(), 64);
    setWorkerCount(0);
    EXPECT_GE(workerCount(), 1);
}

TEST(WorkerCount, SmallWorkStaysOnTheCallingThread) {
    setWorkerCount(8);
    const std::thread::id caller = std::this_thread::get_id();
    // A plain int is enough, because the one band expected here runs on the calling thread.
    int32_t bands = 0;
    forRowBands(100, DEFAULT_WORKER_THRESHOLD - 1, [&](int32_t first, int32_t end) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(end, 100);
        ++bands;
    });
    EXPECT_EQ(bands, 1);
    setWorkerCount(0);
}

}  // namespace

}  // namespace kst::test
