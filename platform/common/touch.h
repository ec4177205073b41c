#pragma once
// A finger as the pointer, the same on every backend that hears fingers: it lands (a move to
// where it touched, then a left button press), moves, and lifts (the release, then a move far
// off the window, so no hover test hits where it was and nothing stays lit). It never enters
// the window as a mouse does, so the engine draws no cursor picture under it.

#include <cstdint>

namespace kst {

// Where a lifted finger is said to be.
inline constexpr int32_t AWAY_FROM_WINDOW = -4096;

}  // namespace kst
