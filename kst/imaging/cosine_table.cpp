/*
 * Builds, on first use, a 256-entry table that rises along half a cosine wave, from 0 at index 0
 * to 128 at index 255.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "kst/imaging/blend_modes.h"

namespace kst {

namespace {

std::array<uint8_t, 256> makeCosineTable() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(std::floor(64.0 - 64.0 * std::cos(i * std::numbers::pi / 255.0) + 0.5));
    return table;
}

}  // namespace

const uint8_t* cosineTable() {
    static const std::array<uint8_t, 256> table = makeCosineTable();
    return table.data();
}

}  // namespace kst
