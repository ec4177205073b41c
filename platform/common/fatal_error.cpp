#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace kst {

namespace {

const char* errorMessage(int32_t number) {
    switch (number) {
        case 4: return "out of memory";
        default: return nullptr;
    }
}

}  // namespace

void fatalError(int32_t number, int32_t line, const char* unit) {
    std::fprintf(stderr, "\nAborting due to runtime error %d", number);
    if (const char* message = errorMessage(number)) std::fprintf(stderr, " (%s)", message);
    std::fprintf(stderr, " at line %d", line);
    std::fprintf(stderr, " %s %s()", "of", unit);
    std::fprintf(stderr, "\n\n");
    std::fflush(stderr);
    std::_Exit(number);
}

}  // namespace kst
