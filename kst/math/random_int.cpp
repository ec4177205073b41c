#include "kst/math/random_int.h"

#include <cmath>

#include "platform/platform.h"

namespace kst {

// The span is counted in doubles so that the full 32-bit range does not overflow.
int32_t randomInt(int32_t lo, int32_t hi) {
    const double span = static_cast<double>(hi) - lo + 1;
    return static_cast<int32_t>(std::floor(randomUnit() * span) + lo);
}

}  // namespace kst
