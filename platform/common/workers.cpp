#include "platform/common/workers.h"

#if !defined(_WIN32)
#include <pthread.h>
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace kst {

namespace {

constexpr int32_t MOST_WORKERS = 64;

int32_t defaultCount() {
#if defined(__EMSCRIPTEN__)
    return 1;  // the web build runs without threads
#else
    if (const char* value = std::getenv("KESTRUNE_WORKERS"); value && *value) {
        const long asked = std::strtol(value, nullptr, 10);
        if (asked >= 1) return static_cast<int32_t>(std::min<long>(asked, MOST_WORKERS));
    }
    int threads = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
    // The processors this program may run on (taskset narrows them), not all the machine has.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) threads = CPU_COUNT(&allowed);
#endif
    return std::clamp(threads, 1, 8);
#endif
}

std::atomic<int32_t>& chosenCount() {
    static std::atomic<int32_t> count{defaultCount()};
    return count;
}

thread_local bool insideBand = false;

// One job at a time: the bands are taken by number, by the workers and the caller alike.
// A worker joins the job that is current when it wakes and is counted until it is done with
// it, and a job starts only when no worker is still busy with the one before; so a worker
// never takes a band of a job it did not join.
class Pool {
public:
    void run(int32_t rows, int32_t bands, RowBand band, void* context) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [this] { return active == 0; });
        startWorkers(bands - 1);
        job = {rows, bands, band, context};
        next.store(0);
        left = bands;
        ++generation;
        const Job mine = job;
        lock.unlock();
        wake.notify_all();
        takeBands(mine);
        lock.lock();
        finished.wait(lock, [this] { return left == 0 && active == 0; });
    }

private:
    struct Job {
        int32_t rows = 0, bands = 0;
        RowBand band = nullptr;
        void* context = nullptr;
    };

    void startWorkers(int32_t wanted) {
        for (; started < wanted; ++started) std::thread([this] { work(); }).detach();
    }

    // Bands are equal runs of rows, as equal as whole rows make them.
    void takeBands(const Job& current) {
        insideBand = true;
        for (int32_t i; (i = next.fetch_add(1)) < current.bands;) {
            const int64_t first = int64_t{current.rows} * i / current.bands;
            const int64_t end = int64_t{current.rows} * (i + 1) / current.bands;
            current.band(static_cast<int32_t>(first), static_cast<int32_t>(end), current.context);
            std::lock_guard lock(mutex);
            if (--left == 0) finished.notify_all();
        }
        insideBand = false;
    }

    void work() {
        uint64_t seen = 0;
        for (;;) {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return generation != seen; });
            seen = generation;
            const Job mine = job;
            ++active;
            lock.unlock();
            takeBands(mine);
            lock.lock();
            if (--active == 0) finished.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake, finished;
    Job job;
    std::atomic<int32_t> next{0};
    int32_t left = 0, started = 0, active = 0;
    uint64_t generation = 0;
};

// Made on first use and never destroyed: its workers wait on it until the program ends.
// A forked child has none of its parent's workers, so it starts a pool of its own.
Pool*& poolSlot() {
    static Pool* pool = nullptr;
    return pool;
}

std::mutex& poolMutex() {
    static std::mutex mutex;
    return mutex;
}

Pool& pool() {
#if !defined(_WIN32)
    static const bool registered = [] {
        pthread_atfork(nullptr, nullptr, [] { poolSlot() = nullptr; });
        return true;
    }();
    (void)registered;
#endif
    Pool*& slot = poolSlot();
    if (!slot) slot = new Pool;
    return *slot;
}

}  // namespace

int32_t workerCount() { return chosenCount().load(); }

void setWorkerCount(int32_t count) {
#if defined(__EMSCRIPTEN__)
    count = 1;
#endif
    chosenCount().store(count <= 0 ? defaultCount() : std::min(count, MOST_WORKERS));
}

void runRowBands(int32_t rows, int64_t pixels, RowBand band, void* context) {
    if (rows <= 0) return;
    const int32_t bands = std::min(workerCount(), rows);
    if (bands <= 1 || !worthSplitting(pixels) || insideBand) {
        band(0, rows, context);
        return;
    }
    // One job at a time; a second thread drawing a large frame waits for the first.
    std::lock_guard lock(poolMutex());
    pool().run(rows, bands, band, context);
}

}  // namespace kst
