#pragma once
// Minimum, maximum and clamping. Kept inline because pixel loops call them per channel.
// The double forms settle ties and unordered values (NaN) by fixed rules: minDouble
// returns b when a >= b and a otherwise, maxDouble a when a > b and b otherwise.
// When lo > hi a clamp yields hi.

#include <cstdint>

namespace kst {

inline int32_t minInt(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t maxInt(int32_t a, int32_t b) { return a > b ? a : b; }
inline double minDouble(double a, double b) { return a >= b ? b : a; }
inline double maxDouble(double a, double b) { return a > b ? a : b; }

inline int32_t clampInt(int32_t value, int32_t lo, int32_t hi) { return minInt(maxInt(value, lo), hi); }
inline double clampDouble(double value, double lo, double hi) { return minDouble(maxDouble(value, lo), hi); }

}  // namespace kst
