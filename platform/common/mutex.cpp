/*
 * Puts std::mutex behind a pointer that the caller owns from createMutex until destroyMutex.
 */
#include <mutex>

#include "platform/platform.h"

namespace kst {

struct Mutex {
    std::mutex lock;
};

Mutex* createMutex() { return new Mutex; }
void lockMutex(Mutex* mutex) { mutex->lock.lock(); }
void unlockMutex(Mutex* mutex) { mutex->lock.unlock(); }
// Must not be held by now: destroying a locked std::mutex is undefined behaviour.
void destroyMutex(Mutex* mutex) { delete mutex; }

}  // namespace kst
