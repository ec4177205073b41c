/*
 * Writes one report of a runtime error to stderr and ends the process with the error number as its
 * exit code.
 */
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "platform/platform.h"

namespace kst {

namespace {

const char* errorMessage(int32_t number) {
    switch (number) {
        case ERROR_OUT_OF_MEMORY: return "out of memory";
        case ERROR_RANGE_CHECK: return "range check error";
        case ERROR_LIST_REFIRED: return "handler list fired from its own handler";
        // Null lets the report fall back on the detail alone, or leave out the brackets: number 99
        // with detail "x.png" gives "runtime error 99 (x.png)".
        default: return nullptr;
    }
}

}  // namespace

void fatalError(int32_t number, int32_t line, const char* unit, const char* detail) {
#ifdef _WIN32
    // The report's bytes as they are, on every platform: no CR added before each line end.
    std::fflush(stderr);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    std::fprintf(stderr, "\nAborting due to runtime error %d", number);
    const char* message = errorMessage(number);
    if (message && detail)
        std::fprintf(stderr, " (%s: %s)", message, detail);
    else if (message || detail)
        std::fprintf(stderr, " (%s)", message ? message : detail);
    std::fprintf(stderr, " at line %d", line);
    std::fprintf(stderr, " %s %s()", "of", unit);
    std::fprintf(stderr, "\n\n");
    std::fflush(stderr);
    // _Exit runs no destructors or atexit handlers and need not flush streams, hence the flush
    // just before it.
    std::_Exit(number);
}

}  // namespace kst
