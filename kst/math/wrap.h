#pragma once
// Stepping a value round a closed range lo … hi: one past hi comes back to lo and one
// before lo comes back to hi; a value outside the range is first brought to its edge.

#include <cstdint>

namespace kst {

void wrapIncrement(int32_t& value, int32_t lo, int32_t hi);
void wrapIncrement(double& value, double lo, double hi);
void wrapDecrement(int32_t& value, int32_t lo, int32_t hi);
void wrapDecrement(double& value, double lo, double hi);

}  // namespace kst
