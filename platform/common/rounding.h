#pragma once
// Rounding to the nearest integer with halves to even, the engine's rule wherever a real
// becomes a pixel position or a channel byte.

namespace kst {

// Adding and taking away 1.5 × 2^52 leaves the double's unit in the last place at 1, so the
// addition itself rounds to the nearest integer, halves to even (the default rounding mode).
// Exact for |value| < 2^51; cheap enough for per-channel pixel loops, and it works unchanged
// on vectors of doubles, unlike a call to nearbyint. Always inlined, so a wide vector never
// crosses a call (GCC's warning about how such a call would pass it does not apply).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <typename Real>
[[gnu::always_inline]] inline Real roundHalfEven(Real value) {
    constexpr double shift = 0x1.8p52;
    return (value + shift) - shift;
}
#pragma GCC diagnostic pop

}  // namespace kst
