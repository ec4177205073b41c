#pragma once
// The transitions by name, as the gallery shows them and the frame tools and benchmarks label
// their output: the eight built-in kinds in the order of their ids, then the four extra ones
// in the order a program registers them (the gallery and the tools register nothing before).

#include <cstdint>
#include <string>

namespace demo {

inline constexpr const char* TRANSITION_NAMES[] = {
    "fade",     "slide in", "slide out", "push",       "zoom in", "zoom out", "interleaved rows", "interleaved columns",
    "dissolve", "iris",     "pixelate",  "clock wipe"};
inline constexpr int32_t BUILT_IN_TRANSITIONS = 8;
inline constexpr int32_t TRANSITION_NAME_COUNT = sizeof TRANSITION_NAMES / sizeof TRANSITION_NAMES[0];

// The name of the kind at `position` (0: the fade) with its spaces as dashes, for file names.
inline std::string dashedTransitionName(int32_t position) {
    std::string dashed = TRANSITION_NAMES[position];
    for (char& c : dashed)
        if (c == ' ') c = '-';
    return dashed;
}

}  // namespace demo
