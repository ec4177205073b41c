/*
 * Checks random integers and weighted choices against the generator they draw from. The main tests
 * work by replay: the raw units are recorded from a fixed seed, the seed is set again, and each
 * result is compared with the one computed from the unit at the same position. That holds only
 * while a call consumes exactly one unit, since an extra draw would shift every later comparison.
 * The other tests cover ranges, the split of the weights and positions outside the table.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "kst/math/random_int.h"
#include "kst/math/weighted_table.h"
#include "platform/platform.h"

namespace kst {
namespace {

constexpr double kSeed = 1234.5;
constexpr int kDraws = 5000;

// The generator's raw sequence from kSeed, for replaying what randomInt must have drawn.
std::vector<double> unitSequence(int count) {
    // Seeding again after the recording rewinds the generator, so the caller's first draw uses
    // units[0].
    seedRandom(kSeed, 0);
    std::vector<double> units(static_cast<size_t>(count));
    for (double& u : units) u = randomUnit();
    seedRandom(kSeed, 0);
    return units;
}

TEST(RandomInt, DrawsExactlyOneNumberPerCallAndScalesItOntoTheRange) {
    const std::vector<double> units = unitSequence(kDraws);
    for (int i = 0; i < kDraws; ++i) {
        // A unit of 0.5 gives floor(4.0) + 1 = 5, and one just below 1 gives 8.
        const int32_t expected = static_cast<int32_t>(std::floor(units[static_cast<size_t>(i)] * 8)) + 1;
        ASSERT_EQ(randomInt(1, 8), expected) << "draw " << i;
    }
}

TEST(RandomInt, CoversEveryValueOfTheRangeAndNothingOutside) {
    seedRandom(kSeed, 0);
    // Index 0 stays unused so that a value is its own index. The ASSERTs leave the test before a
    // value outside 1…8 could index the array.
    int seen[9] = {};
    for (int i = 0; i < kDraws; ++i) {
        const int32_t value = randomInt(1, 8);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 8);
        ++seen[value];
    }
    // Evaluated left to right in integers: 5000 / 8 = 625, × 8 = 5000, / 10 = 500, against an even
    // share of 625.
    for (int v = 1; v <= 8; ++v) EXPECT_GT(seen[v], kDraws / 8 * 8 / 10) << v;  // within 20% of even
}

TEST(RandomInt, SingleValueRangeAndFullRangeStayInBounds) {
    seedRandom(kSeed, 0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(randomInt(3, 3), 3);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(randomInt(-5, -5), -5);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // This range holds 2^32 values, one more than a uint32_t can count, so a width kept in 32
        // bits would wrap to 0.
        const int32_t value = randomInt(INT_MIN, INT_MAX);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

TEST(WeightedTable, InitSplitsOneHundredWithTheRemainderOnTheLast) {
    WeightedTable table;
    initWeights(table, 3);
    ASSERT_EQ(table.count, 3);
    EXPECT_EQ(getWeight(table, 1), 33);
    EXPECT_EQ(getWeight(table, 2), 33);
    EXPECT_EQ(getWeight(table, 3), 34);

    initWeights(table, 7);  // replaces the previous entries
    ASSERT_EQ(table.count, 7);
    for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(getWeight(table, i), 14) << i;
    // 100 / 7 = 14 in integers, and the last entry takes 100 − 6 × 14 = 16, so the sum stays 100.
    EXPECT_EQ(getWeight(table, 7), 16);

    initWeights(table, 1);
    EXPECT_EQ(getWeight(table, 1), 100);
}

TEST(WeightedTable, CountBelowOneGivesAnEmptyTableThatChoosesNothing) {
    WeightedTable table;
    initWeights(table, 4);
    // The table is filled first, so the emptiness checked below must come from this call dropping
    // the old entries.
    initWeights(table, 0);
    EXPECT_EQ(table.count, 0);
    EXPECT_EQ(table.weights, nullptr);
    initWeights(table, -3);
    EXPECT_EQ(table.count, 0);
    seedRandom(kSeed, 0);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(chooseWeighted(table), 0);
}

TEST(WeightedTable, SetWeightClampsToOneHundredPercentAndLeavesTheOthers) {
    WeightedTable table;
    initWeights(table, 3);
    // Weights are held to 1…100 and the others are not rescaled, so the sum may leave 100: here it
    // ends at 1 + 100 + 57 = 158.
    setWeight(table, 1, 0);
    EXPECT_EQ(getWeight(table, 1), 1);
    setWeight(table, 2, 150);
    EXPECT_EQ(getWeight(table, 2), 100);
    setWeight(table, 3, 57);
    EXPECT_EQ(getWeight(table, 3), 57);
    EXPECT_EQ(getWeight(table, 1), 1);
}

TEST(WeightedTable, PositionsOutsideTheTableAreIgnored) {
    WeightedTable table;
    initWeights(table, 2);
    setWeight(table, 0, 70);
    setWeight(table, 3, 70);
    EXPECT_EQ(getWeight(table, 0), 0);
    EXPECT_EQ(getWeight(table, 3), 0);
    EXPECT_EQ(getWeight(table, 1), 50);
    EXPECT_EQ(getWeight(table, 2), 50);
}

// With weights 50, 30, 20, r = randomInt(0, 100) chooses 1 for 0…49, 2 for 50…79,
// 3 for 80…99 and nothing for 100.
int32_t expectedChoice(int32_t r) {
    if (r < 50) return 1;
    if (r < 80) return 2;
    if (r < 100) return 3;
    return 0;
}

TEST(WeightedTable, ChoiceFollowsTheRunningSumsAcrossEveryDraw) {
    WeightedTable table;
    initWeights(table, 3);
    setWeight(table, 1, 50);
    setWeight(table, 2, 30);
    setWeight(table, 3, 20);

    // Recording rewinds the generator, so nothing may draw between this line and the loop.
    const std::vector<double> units = unitSequence(kDraws);
    bool seen[101] = {};
    for (int i = 0; i < kDraws; ++i) {
        // The range 0…100 has 101 values: a unit of 0.5 gives floor(50.5) = 50, the first r that
        // chooses 2.
        const auto r = static_cast<int32_t>(std::floor(units[static_cast<size_t>(i)] * 101));
        seen[r] = true;
        ASSERT_EQ(chooseWeighted(table), expectedChoice(r)) << "draw " << i << ", r = " << r;
    }
    for (int r = 0; r <= 100; ++r) EXPECT_TRUE(seen[r]) << "r = " << r << " never drawn";
}

}  // namespace
}  // namespace kst
