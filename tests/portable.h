#pragma once
// What the tests need of the operating system, in one form for POSIX and Windows.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace kst_test {

inline void setEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

inline int processId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

// Ends the process with status 124 and a line saying so if it still runs after `seconds`:
// a test of a program that must end cannot wait for ever.
inline void endIfStillRunningAfter(int seconds) {
    std::thread([seconds] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        std::fprintf(stderr, "still running after %d seconds: ended\n", seconds);
        std::fflush(stderr);
        std::_Exit(124);
    }).detach();
}

// A path that names no file and reads as empty: the null device.
#ifdef _WIN32
inline constexpr const char* NULL_DEVICE = "NUL";
#else
inline constexpr const char* NULL_DEVICE = "/dev/null";
#endif

// One or more digits, in the regular expressions of the death tests: GoogleTest's own simple
// syntax (Windows) has no brackets, POSIX's extended one no \\d.
#if defined(GTEST_USES_SIMPLE_RE) && GTEST_USES_SIMPLE_RE
inline constexpr const char* DIGITS = "\\d+";
#else
inline constexpr const char* DIGITS = "[0-9]+";
#endif

}  // namespace kst_test
