#pragma once

#include <cstdint>

namespace kst {

// A uniformly drawn integer from lo to hi, both included (lo ≤ hi), from the platform's
// seeded generator. Each call draws exactly one number, so sequences replay from a seed.
int32_t randomInt(int32_t lo, int32_t hi);

}  // namespace kst
