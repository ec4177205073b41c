/*
 * Checks whether a point lies in a rectangle, with integers and doubles on either side. One table
 * of whole-number points runs through both rectangle types and four ways of passing a point, so
 * the overloads must agree; separate tests cover fractions, the integer limits and negative sizes.
 * The answer is -1 for inside and 0 for outside.
 */
#include <gtest/gtest.h>

#include <climits>

#include "kst/math/geometry.h"

namespace kst {
namespace {

// The coordinates are doubles so that one table serves all point forms. They must be whole
// numbers, since the integer forms get them by a cast that drops fractions.
struct ContainsCase {
    double x;
    double y;
    int32_t expected;
};

// Rectangle {0, 0, 10, 10}: both edges included, so it spans 11 columns and 11 rows.
const ContainsCase kSquareCases[] = {
    {0, 0, -1}, {10, 10, -1}, {10, 0, -1}, {0, 10, -1}, {5, 5, -1},
    {11, 5, 0}, {-1, 5, 0},   {5, 11, 0},  {5, -1, 0},
};

TEST(Contains, IntegerRectangleIncludesBothEdgesForEveryPointForm) {
    const Rect rect{0, 0, 10, 10};
    for (const ContainsCase& c : kSquareCases) {
        const auto x = static_cast<int32_t>(c.x), y = static_cast<int32_t>(c.y);
        EXPECT_EQ(contains(rect, x, y), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(contains(rect, Point{x, y}), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(contains(rect, c.x, c.y), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(contains(rect, PointD{c.x, c.y}), c.expected) << c.x << "," << c.y;
    }
}

TEST(Contains, DoubleRectangleIncludesBothEdgesForEveryPointForm) {
    const RectD rect{0, 0, 10, 10};
    for (const ContainsCase& c : kSquareCases) {
        const auto x = static_cast<int32_t>(c.x), y = static_cast<int32_t>(c.y);
        EXPECT_EQ(contains(rect, x, y), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(contains(rect, Point{x, y}), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(contains(rect, c.x, c.y), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(contains(rect, PointD{c.x, c.y}), c.expected) << c.x << "," << c.y;
    }
}

TEST(Contains, FractionsAreComparedInDoublesWheneverEitherSideIsDouble) {
    const Rect rect{2, 3, 4, 5};  // covers x 2 … 6, y 3 … 8
    EXPECT_EQ(contains(rect, 6.0, 8.0), -1);
    // Cut down to an integer, 6.0001 would become 6 and count as inside.
    EXPECT_EQ(contains(rect, 6.0001, 8.0), 0);
    EXPECT_EQ(contains(rect, PointD{1.9999, 3.0}), 0);
    EXPECT_EQ(contains(rect, PointD{2.0, 7.9999}), -1);

    const RectD fractional{0.5, 0.5, 1.0, 1.0};  // covers 0.5 … 1.5
    EXPECT_EQ(contains(fractional, 1, 1), -1);
    // With the rectangle's 0.5 cut to 0 this point would lie on the edge; compared in doubles, 0
    // is left of 0.5.
    EXPECT_EQ(contains(fractional, Point{0, 1}), 0);
    EXPECT_EQ(contains(fractional, 2, 1), 0);
    EXPECT_EQ(contains(fractional, 1.5, 0.5), -1);
    EXPECT_EQ(contains(fractional, PointD{1.5000001, 1.0}), 0);
}

TEST(Contains, FarEdgeBeyondTheIntegerRangeDoesNotWrapAround) {
    // The right edge is INT_MAX + 5. In 32-bit arithmetic it would not fit, so the sum needs a
    // wider type for INT_MAX to count as inside.
    const Rect rect{INT_MAX - 5, 0, 10, 10};
    EXPECT_EQ(contains(rect, INT_MAX, 5), -1);
    EXPECT_EQ(contains(rect, INT_MAX - 6, 5), 0);
}

TEST(Contains, NegativeWidthCoversNothing) {
    // A point would need x ≥ 0 and x ≤ -1 at once, so even the corner itself is outside.
    const Rect rect{0, 0, -1, 10};
    EXPECT_EQ(contains(rect, 0, 0), 0);
    EXPECT_EQ(contains(rect, -1, 0), 0);
}

}  // namespace
}  // namespace kst
