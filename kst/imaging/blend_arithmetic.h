#pragma once
// Integer arithmetic of the blend formulas without division instructions: every divisor
// they use lies in 1…256 and every numerator in 0…65280, so a multiplication by a rounded-up
// reciprocal and a shift give the exact quotient (the error, below n / 2^32, never reaches
// the next whole number for n < 2^24).

#include <array>
#include <cstdint>

namespace kst {

inline constexpr std::array<uint64_t, 257> BLEND_RECIPROCALS = [] {
    std::array<uint64_t, 257> table{};
    for (uint64_t d = 1; d <= 256; ++d) table[d] = ((uint64_t{1} << 32) + d - 1) / d;
    return table;
}();

// numerator / divisor, truncated; numerator 0…65280, divisor 1…256.
inline int32_t divideSmall(int32_t numerator, int32_t divisor) {
    return static_cast<int32_t>((static_cast<uint64_t>(numerator) * BLEND_RECIPROCALS[divisor]) >> 32);
}

// numerator / divisor rounded to the nearest integer, ties to even: the same value as the
// floating-point quotient rounded, since no quotient of such small integers lies close to a
// half without being one.
inline int32_t divideRounded(int32_t numerator, int32_t divisor) {
    const int32_t quotient = divideSmall(numerator, divisor);
    const int32_t twiceRemainder = 2 * (numerator - quotient * divisor);
    return quotient + ((twiceRemainder > divisor) | ((twiceRemainder == divisor) & (quotient & 1)));
}

// One of two values chosen without a branch: the blend formulas choose by pixel values,
// which in a picture are as good as random to a branch predictor.
inline int32_t choose(bool condition, int32_t ifTrue, int32_t ifFalse) {
    const int32_t mask = -static_cast<int32_t>(condition);
    return (ifTrue & mask) | (ifFalse & ~mask);
}

}  // namespace kst
