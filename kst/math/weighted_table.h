#pragma once
// A weighted random choice over percentages: entry i (from 1) is chosen with a chance of
// its weight in 101, and with weights summing to 100 one draw in 101 chooses nothing.

#include <cstdint>

namespace kst {

struct WeightedTable {
    int32_t* weights = nullptr;  // count percentages, addressed 1 … count
    int32_t count = 0;

    WeightedTable() = default;
    ~WeightedTable();
    WeightedTable(const WeightedTable&) = delete;
    WeightedTable& operator=(const WeightedTable&) = delete;
};

// count entries of 100 / count each, the remainder added to the last so they sum to 100.
// A count below 1 (or a failed allocation) leaves the table empty.
void initWeights(WeightedTable& table, int32_t count);
// Stores percent clamped to 1 … 100; the other entries keep theirs. Positions outside
// 1 … count are ignored.
void setWeight(WeightedTable& table, int32_t index, int32_t percent);
// The entry at index, or 0 for a position outside 1 … count.
int32_t getWeight(const WeightedTable& table, int32_t index);
// Draws r = randomInt(0, 100) and returns the first position whose running sum of weights
// exceeds r, or 0 when none does.
int32_t chooseWeighted(const WeightedTable& table);

}  // namespace kst
