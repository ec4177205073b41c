/*
 * Compares pngAdler32 with zlib's adler32 on random and all-0xFF bytes, at lengths on both sides
 * of 16, 5536 and 5552.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "kst/png/inflate.h"

namespace kst {
namespace {

TEST(PngAdler32, MatchesZlibForEveryLengthAndStart) {
    std::mt19937 random(5);
    std::vector<uint8_t> bytes(200000);
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    std::vector<uint8_t> ones(200000, 0xFF);  // the largest sums a block can reach
    for (const auto* data : {&bytes, &ones}) {
        for (size_t length : {0, 1, 15, 16, 17, 31, 100, 5535, 5536, 5537, 5552, 5553, 11072, 65536, 200000}) {
            // Each 16-bit half of a start value must stay below 65521; 0xFFF0 is 65520, the
            // largest allowed.
            for (uint32_t start : {1u, 0xFFF0FFF0u, 0x12345678u % (65521u << 16)}) {
                EXPECT_EQ(pngAdler32(start, data->data(), length), adler32(start, data->data(), static_cast<uInt>(length)))
                    << length << " from " << start;
            }
        }
    }
}

}  // namespace
}  // namespace kst
