#include "kst/png/write_filter.h"

#include <cstdlib>
#include <cstring>

namespace kst {

namespace {

// The cost the heuristic gives a filtered byte: its distance from 0 read as signed.
inline uint32_t cost(uint8_t byte) { return static_cast<uint32_t>(std::abs(static_cast<int8_t>(byte))); }

inline uint8_t paethPredictor(int32_t left, int32_t up, int32_t upperLeft) {
    const int32_t toLeft = std::abs(up - upperLeft);                 // |p - left| with p = left + up - upperLeft
    const int32_t toUp = std::abs(left - upperLeft);                 // |p - up|
    const int32_t toUpperLeft = std::abs(left + up - 2 * upperLeft);  // |p - upperLeft|
    if (toLeft <= toUp && toLeft <= toUpperLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toUp <= toUpperLeft ? up : upperLeft);
}

// Writes the four predicting filters (Sub, Up, Average, Paeth) of the row into their scratch
// rows and returns each one's cost; the first pixel has no left neighbour, so its left and
// upper-left bytes are 0. Written per pixel width so the compiler unrolls the inner reach.
template <int32_t BPP>
void filterAll(const uint8_t* row, const uint8_t* above, size_t length, uint8_t* const filtered[4],
               uint32_t sums[4]) {
    uint32_t sub = 0, up = 0, average = 0, paeth = 0;
    for (size_t i = 0; i < length; ++i) {
        const int32_t left = i >= BPP ? row[i - BPP] : 0;
        const int32_t upper = above[i];
        const int32_t upperLeft = i >= BPP ? above[i - BPP] : 0;
        const uint8_t value = row[i];
        const uint8_t s = static_cast<uint8_t>(value - left);
        const uint8_t u = static_cast<uint8_t>(value - upper);
        const uint8_t a = static_cast<uint8_t>(value - ((left + upper) >> 1));
        const uint8_t p = static_cast<uint8_t>(value - paethPredictor(left, upper, upperLeft));
        filtered[0][i] = s;
        filtered[1][i] = u;
        filtered[2][i] = a;
        filtered[3][i] = p;
        sub += cost(s);
        up += cost(u);
        average += cost(a);
        paeth += cost(p);
    }
    sums[0] = sub;
    sums[1] = up;
    sums[2] = average;
    sums[3] = paeth;
}

}  // namespace

void pngFilterRow(const uint8_t* row, const uint8_t* above, size_t length, int32_t bytesPerPixel, uint8_t* out,
                  uint8_t* scratch) {
    uint8_t* const filtered[4] = {scratch, scratch + length, scratch + 2 * length, scratch + 3 * length};
    uint32_t sums[4];
    if (bytesPerPixel == 4)
        filterAll<4>(row, above, length, filtered, sums);
    else
        filterAll<3>(row, above, length, filtered, sums);
    uint32_t best = 0;
    for (size_t i = 0; i < length; ++i) best += cost(row[i]);
    int32_t type = 0;
    for (int32_t f = 0; f < 4; ++f) {
        if (sums[f] < best) {
            best = sums[f];
            type = f + 1;
        }
    }
    out[0] = static_cast<uint8_t>(type);
    std::memcpy(out + 1, type == 0 ? row : filtered[type - 1], length);
}

}  // namespace kst
