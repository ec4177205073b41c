/*
 * Keeps a heap array of percentages and draws a position from it by running sum. Positions are
 * 1-based for callers and shifted by one on access, and an empty table has count 0, so lookups and
 * draws on it give 0.
 */
#include "kst/math/weighted_table.h"

#include <cstdlib>

#include "kst/math/min_max.h"
#include "kst/math/random_int.h"

namespace kst {

namespace {

void releaseWeights(WeightedTable& table) {
    std::free(table.weights);
    table.weights = nullptr;
    table.count = 0;
}

bool holdsPosition(const WeightedTable& table, int32_t index) { return index >= 1 && index <= table.count; }

}  // namespace

WeightedTable::~WeightedTable() { std::free(weights); }

void initWeights(WeightedTable& table, int32_t count) {
    releaseWeights(table);
    if (count < 1) return;
    auto* weights = static_cast<int32_t*>(std::malloc(static_cast<size_t>(count) * sizeof(int32_t)));
    if (!weights) return;
    // Three entries get 33, 33 and 34; with more than 100 entries the division gives 0 and the
    // last entry takes the whole 100.
    for (int32_t i = 0; i < count; ++i) weights[i] = 100 / count;
    weights[count - 1] += 100 % count;
    table.weights = weights;
    table.count = count;
}

void setWeight(WeightedTable& table, int32_t index, int32_t percent) {
    if (holdsPosition(table, index)) table.weights[index - 1] = clampInt(percent, 1, 100);
}

int32_t getWeight(const WeightedTable& table, int32_t index) {
    return holdsPosition(table, index) ? table.weights[index - 1] : 0;
}

int32_t chooseWeighted(const WeightedTable& table) {
    // With weights 50 and 50, r from 0 to 49 picks 1, 50 to 99 picks 2, and 100 picks nothing.
    const int32_t r = randomInt(0, 100);
    int64_t sum = 0;  // wide, so that a long table cannot overflow it
    for (int32_t i = 0; i < table.count; ++i) {
        sum += table.weights[i];
        if (sum > r) return i + 1;
    }
    return 0;
}

}  // namespace kst
