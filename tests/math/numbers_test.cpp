/*
 * Checks the small number helpers: rounding to integers, minimum and maximum, limiting to a range,
 * and stepping through a range that starts over at its end. The cases concentrate on the edges,
 * such as halves, signed zeros, NaN, empty ranges and the limits of 32-bit integers. The wrap
 * helpers change their argument in place, so each check steps a variable and then reads it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "kst/math/min_max.h"
#include "kst/math/rounding.h"
#include "kst/math/wrap.h"

namespace kst {
namespace {

TEST(RoundHalfAway, HalvesGoAwayFromZero) {
    // The last case is the largest double below 0.5. Adding 0.5 to it gives exactly 1.0 in double
    // arithmetic, so rounding by adding and cutting would answer 1. The case before it lands
    // exactly on INT_MIN, the lowest possible result.
    const struct {
        double x;
        int32_t expected;
    } cases[] = {
        {0.0, 0},   {0.5, 1},    {-0.5, -1}, {2.5, 3},         {-2.5, -3},  {2.4999, 2},
        {-0.2, 0},  {-1.2, -1},  {1.5, 2},   {-1.5, -2},       {3.7, 4},    {-3.7, -4},
        {1e9, 1000000000},       {-2147483647.5, INT_MIN}, {0.49999999999999994, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(roundHalfAway(c.x), c.expected) << c.x;
}

TEST(MinMax, IntegerFormsPickTheSmallerAndTheLarger) {
    EXPECT_EQ(minInt(3, -4), -4);
    EXPECT_EQ(minInt(-4, 3), -4);
    EXPECT_EQ(maxInt(3, -4), 3);
    EXPECT_EQ(maxInt(INT_MIN, INT_MAX), INT_MAX);
}

TEST(MinMax, DoubleFormsSettleTiesAndNaNByTheirComparisons) {
    EXPECT_EQ(minDouble(1.5, 2.5), 1.5);
    EXPECT_EQ(maxDouble(1.5, 2.5), 2.5);
    // Ties: minDouble gives b, maxDouble gives b; the sign of zero shows which.
    EXPECT_TRUE(std::signbit(minDouble(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(minDouble(-0.0, 0.0)));
    EXPECT_TRUE(std::signbit(maxDouble(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(maxDouble(-0.0, 0.0)));
    // Comparisons with NaN are false, so the result depends on the argument order. NaN is also
    // unequal to itself, which is why isnan does the checking.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(minDouble(nan, 1.0)));  // a ≥ b fails, so a
    EXPECT_EQ(minDouble(1.0, nan), 1.0);
    EXPECT_EQ(maxDouble(nan, 1.0), 1.0);  // a > b fails, so b
    EXPECT_TRUE(std::isnan(maxDouble(1.0, nan)));
}

TEST(Clamp, KeepsValuesInRangeAndGivesHiWhenTheRangeIsEmpty) {
    EXPECT_EQ(clampInt(150, 1, 100), 100);
    EXPECT_EQ(clampInt(0, 1, 100), 1);
    EXPECT_EQ(clampInt(42, 1, 100), 42);
    // With lo above hi the upper bound wins, even for 0 below, which is less than both.
    EXPECT_EQ(clampInt(5, 10, 2), 2);
    EXPECT_EQ(clampInt(0, 10, 2), 2);
    EXPECT_EQ(clampDouble(1.5, 0.0, 1.0), 1.0);
    EXPECT_EQ(clampDouble(-0.25, 0.0, 1.0), 0.0);
    EXPECT_EQ(clampDouble(0.25, 0.0, 1.0), 0.25);
    EXPECT_EQ(clampDouble(0.5, 3.0, 2.0), 2.0);
}

// Both lo and hi belong to the range.
struct WrapCase {
    int32_t value;
    int32_t lo;
    int32_t hi;
    int32_t expected;
};

TEST(Wrap, IncrementStepsUpAndComesBackToLo) {
    const WrapCase cases[] = {
        {1, 1, 5, 2}, {4, 1, 5, 5}, {5, 1, 5, 1}, {-3, 1, 5, 1}, {9, 1, 5, 1},
        {0, 0, 0, 0}, {INT_MAX, 0, INT_MAX, 0},
    };
    // Values outside the range go to lo from either side: -3 steps to -2, below 1, and 9 steps to
    // 10, above 5. INT_MAX has no 32-bit successor, so it must wrap without overflowing.
    for (const WrapCase& c : cases) {
        int32_t v = c.value;
        wrapIncrement(v, c.lo, c.hi);
        EXPECT_EQ(v, c.expected) << c.value << " in " << c.lo << ".." << c.hi;
        // A double holds each 32-bit integer and its successor exactly, so the same expected
        // values apply.
        double d = c.value;
        wrapIncrement(d, c.lo, c.hi);
        EXPECT_EQ(d, c.expected) << c.value << " in " << c.lo << ".." << c.hi;
    }
}

TEST(Wrap, DecrementStepsDownAndComesBackToHi) {
    const WrapCase cases[] = {
        {5, 1, 5, 4}, {2, 1, 5, 1}, {1, 1, 5, 5}, {9, 1, 5, 5}, {-3, 1, 5, 5},
        {0, 0, 0, 0}, {INT_MIN, INT_MIN, 0, 0},
    };
    // The mirror image: 9 steps to 8, still above 5, and goes to hi just as -3 does. INT_MIN has
    // no 32-bit predecessor and must wrap as well.
    for (const WrapCase& c : cases) {
        int32_t v = c.value;
        wrapDecrement(v, c.lo, c.hi);
        EXPECT_EQ(v, c.expected) << c.value << " in " << c.lo << ".." << c.hi;
        double d = c.value;
        wrapDecrement(d, c.lo, c.hi);
        EXPECT_EQ(d, c.expected) << c.value << " in " << c.lo << ".." << c.hi;
    }
}

TEST(Wrap, DoubleFormsKeepFractionsAndSendNaNToAnEdge) {
    double v = 1.25;
    wrapIncrement(v, 0.0, 3.0);
    EXPECT_EQ(v, 2.25);
    // The overshoot is not carried over: the result is lo itself, not 0.25.
    wrapIncrement(v, 0.0, 3.0);  // 3.25 > 3
    EXPECT_EQ(v, 0.0);
    v = 0.75;
    wrapDecrement(v, 0.5, 3.0);  // -0.25 < 0.5
    EXPECT_EQ(v, 3.0);
    v = 2.75;
    wrapDecrement(v, 0.5, 3.0);
    EXPECT_EQ(v, 1.75);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A plain test for v > hi would be false for NaN and leave it in place. It must end at the
    // edge where a wrap lands: lo going up, hi going down.
    v = nan;
    wrapIncrement(v, 1.0, 5.0);
    EXPECT_EQ(v, 1.0);
    v = nan;
    wrapDecrement(v, 1.0, 5.0);
    EXPECT_EQ(v, 5.0);
}

}  // namespace
}  // namespace kst
