#pragma once
// The conversions between RGB and HSL round to single precision at fixed points, so that
// every colour converts to the same values on every machine.

namespace kst {

// Rounds once to single precision; arithmetic on the result is done in double again.
inline float toSingle(double value) { return static_cast<float>(value); }

}  // namespace kst
