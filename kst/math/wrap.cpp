#include "kst/math/wrap.h"

#include "kst/math/min_max.h"

namespace kst {

// The integer forms step in 64 bits so that the largest and smallest values wrap
// instead of overflowing.
void wrapIncrement(int32_t& value, int32_t lo, int32_t hi) {
    int64_t stepped = static_cast<int64_t>(value) + 1;
    if (stepped < lo) stepped = lo;
    value = stepped > hi ? lo : static_cast<int32_t>(stepped);
}

void wrapIncrement(double& value, double lo, double hi) {
    value = maxDouble(value + 1, lo);
    if (value > hi) value = lo;
}

void wrapDecrement(int32_t& value, int32_t lo, int32_t hi) {
    int64_t stepped = static_cast<int64_t>(value) - 1;
    if (stepped > hi) stepped = hi;
    value = stepped < lo ? hi : static_cast<int32_t>(stepped);
}

// Written as "unless at or above lo" so that a NaN lands on hi.
void wrapDecrement(double& value, double lo, double hi) {
    value = minDouble(value - 1, hi);
    if (!(value >= lo)) value = hi;
}

}  // namespace kst
