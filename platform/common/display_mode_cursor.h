#pragma once
// The listing behind nextDisplayMode: modes sorted by width, then height, without duplicates,
// handed out one per call as (width << 16) + height, then 0.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kst {

struct DisplayModeCursor {
    std::vector<int32_t> packed;
    size_t next = 0;
};

void startDisplayModeListing(DisplayModeCursor& cursor, std::vector<std::pair<int32_t, int32_t>> modes);
int32_t nextDisplayModeInListing(DisplayModeCursor& cursor);

}  // namespace kst
