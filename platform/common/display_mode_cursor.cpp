/*
 * Turns a raw list of modes into an ordered, packed listing and steps through it; starting again
 * replaces the listing and rewinds.
 */
#include "platform/common/display_mode_cursor.h"

#include <algorithm>

namespace kst {

void startDisplayModeListing(DisplayModeCursor& cursor, std::vector<std::pair<int32_t, int32_t>> modes) {
    std::sort(modes.begin(), modes.end());
    // std::unique drops only adjacent equals, so the sort must come first.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    cursor.packed.clear();
    // 1920 × 1080 packs to 0x07800438.
    for (auto [width, height] : modes) cursor.packed.push_back((width << 16) + height);
    cursor.next = 0;
}

int32_t nextDisplayModeInListing(DisplayModeCursor& cursor) {
    return cursor.next < cursor.packed.size() ? cursor.packed[cursor.next++] : 0;
}

}  // namespace kst
