// Whole-row unfiltering must give, byte for byte, what the standard's per-byte rule gives.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "kst/png/decoder.h"
#include "platform/cpu.h"

namespace kst {
namespace {

using Bytes = std::vector<uint8_t>;

// The per-byte rule, written out as the PNG standard states it.
uint8_t predictor(uint8_t filterType, int left, int up, int upperLeft) {
    // The neighbours arrive as int, so sums and differences here do not wrap: for type 3, 255 and
    // 254 give 509 / 2 = 254, where byte arithmetic would give 126.
    switch (filterType) {
        case 1: return static_cast<uint8_t>(left);
        case 2: return static_cast<uint8_t>(up);
        case 3: return static_cast<uint8_t>((left + up) / 2);
        case 4: {
            // p can leave the byte range, from -255 to 510. With left 100, up 50 and upper-left
            // 60, p is 90 and the distances are 10, 40 and 30, so left is chosen.
            const int p = left + up - upperLeft;
            const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upperLeft);
            // The order of these tests is the tie rule: left wins a tie with either other, and up
            // wins one with upper-left.
            if (pa <= pb && pa <= pc) return static_cast<uint8_t>(left);
            return static_cast<uint8_t>(pb <= pc ? up : upperLeft);
        }
        default: return 0;
    }
}

// Serves as the reference for the tests below. A null previous stands for the first row of an
// image, whose missing neighbours count as 0.
Bytes unfilterByBytes(const Bytes& raw, const Bytes* previous, uint32_t bpp, uint8_t filterType) {
    Bytes out = raw;
    for (size_t k = 0; k < out.size(); ++k) {
        // Going left to right in place matters: out[k - bpp] is already unfiltered, as the rule
        // needs. The first bpp bytes have no left neighbour.
        const int left = k >= bpp ? out[k - bpp] : 0;
        const int up = previous ? (*previous)[k] : 0;
        const int upperLeft = previous && k >= bpp ? (*previous)[k - bpp] : 0;
        // The sum is kept modulo 256.
        out[k] = static_cast<uint8_t>(out[k] + predictor(filterType, left, up, upperLeft));
    }
    return out;
}

TEST(PngUnfilter, EveryFilterMatchesTheByteRule) {
    // A fixed seed makes a failing case repeat on the next run.
    std::mt19937 random(7);
    for (uint32_t bpp : {1u, 2u, 3u, 4u, 6u, 8u}) {
        // Some lengths are shorter than one pixel or no multiple of bpp, such as 17 bytes at 4 per
        // pixel, so starts and leftover tails are covered too.
        for (uint32_t length : {1u, 2u, 3u, 5u, 8u, 17u, 64u, 333u}) {
            for (uint8_t filterType = 0; filterType <= 4; ++filterType) {
                for (bool hasPrevious : {false, true}) {
                    Bytes raw(length), above(length);
                    // Small ranges make Paeth ties common.
                    const uint32_t range = (length % 2) ? 256 : 4;
                    for (auto& b : raw) b = static_cast<uint8_t>(random() % range);
                    for (auto& b : above) b = static_cast<uint8_t>(random() % range);
                    const Bytes expected = unfilterByBytes(raw, hasPrevious ? &above : nullptr, bpp, filterType);
                    // pngUnfilterRow works in place, so it gets a copy.
                    Bytes row = raw;
                    ASSERT_EQ(pngUnfilterRow(row.data(), hasPrevious ? above.data() : nullptr, length,
                                             static_cast<int32_t>(bpp), filterType),
                              0);
                    EXPECT_EQ(row, expected) << "bpp " << bpp << " length " << length << " filter "
                                             << int{filterType} << " previous " << hasPrevious;
                }
            }
        }
    }
}

TEST(PngUnfilter, PaethRunsMatchTheByteRuleInEveryBuild) {
    using Build = bool (*)(uint8_t*, uint32_t, uint32_t, int32_t);
    // Pairs a build with whether this processor can run it.
    struct Named {
        const char* name;
        Build build;
        bool runs;
    };
    // The chosen build is a vector one unless the run is held to the plain paths.
    const Named builds[] = {{"chosen", pngUnfilterPaethRows, cpuHas(CpuFeature::SSE2)},
                            {"SSE2", pngUnfilterPaethRowsSse2, cpuHas(CpuFeature::SSE2)},
                            {"AVX2", pngUnfilterPaethRowsAvx2, cpuHas(CpuFeature::AVX2)}};
    const uint32_t rows = PNG_PAETH_ROWS;
    for (const Named& build : builds) {
        // Calling a build whose instructions the processor lacks would crash the test program.
        if (!build.runs) continue;
        std::mt19937 random(11);
        for (uint32_t bpp : {3u, 4u}) {
            // The widths start at as many pixels as there are rows in a run and include sizes just
            // above it, besides longer ones.
            for (uint32_t pixels : {rows, rows + 1, rows + 3, 64u, 101u}) {
                // The row above and the Paeth rows, back to back, each after its filter byte.
                const uint32_t length = pixels * bpp, stride = length + 1;
                Bytes image((rows + 1) * stride);
                const uint32_t range = pixels % 2 ? 256 : 3;  // small ranges make ties common
                for (auto& b : image) b = static_cast<uint8_t>(random() % range);
                // Row 0 is taken as already unfiltered, so it enters the expected rows unchanged.
                std::vector<Bytes> expected = {Bytes(image.begin() + 1, image.begin() + stride)};
                for (uint32_t r = 1; r <= rows; ++r) {
                    // The raw bytes are copied out before the build overwrites them. Each row is
                    // predicted from the expected row before it, not from the raw one, so the rows
                    // must be worked out in order.
                    const Bytes raw(image.begin() + r * stride + 1, image.begin() + (r + 1) * stride);
                    expected.push_back(unfilterByBytes(raw, &expected.back(), bpp, 4));
                }
                // The pointer is to the first pixel byte of the first Paeth row; the row above
                // lies one stride before it.
                ASSERT_TRUE(build.build(image.data() + stride + 1, stride, length, static_cast<int32_t>(bpp)))
                    << build.name;
                for (uint32_t r = 1; r <= rows; ++r) {
                    EXPECT_EQ(Bytes(image.begin() + r * stride + 1, image.begin() + (r + 1) * stride), expected[r])
                        << build.name << " bpp " << bpp << " pixels " << pixels << " row " << r;
                }
            }
        }
        Bytes image(4 * 9);
        // Eight bytes are four pixels here and only two in the next check; both calls must decline
        // by returning false.
        EXPECT_FALSE(build.build(image.data() + 9, 9, 8, 2)) << build.name << ": 2-byte pixels take the row path";
        EXPECT_FALSE(build.build(image.data() + 9, 9, 8, 4)) << build.name << ": too short to gain";
    }
}

TEST(PngUnfilter, PaethTiesPreferLeftThenUp) {
    // Up 10, upper-left 20, left 25: p = 15 is as far from up as from upper-left; up wins.
    Bytes row = {5, 0};
    const Bytes above = {20, 10};
    // The first byte has only an upper neighbour, so it becomes 5 + 20 = 25, which is then the
    // left value for the second.
    ASSERT_EQ(pngUnfilterRow(row.data(), above.data(), 2, 1, 4), 0);
    EXPECT_EQ(row, (Bytes{25, 10}));
    // Up 25, upper-left 20, left 10: p = 15 is as far from left as from upper-left; left wins.
    row = {246, 0};
    const Bytes above2 = {20, 25};
    // Here the first byte wraps: 246 + 20 = 266, kept as 10.
    ASSERT_EQ(pngUnfilterRow(row.data(), above2.data(), 2, 1, 4), 0);
    EXPECT_EQ(row, (Bytes{10, 10}));
}

TEST(PngUnfilter, UnknownFilterTypesFailAndLeaveTheRow) {
    // 5 is the first value past the known types and 255 the largest a filter byte can hold.
    for (uint8_t filterType : {5, 6, 255}) {
        Bytes row = {1, 2, 3};
        EXPECT_NE(pngUnfilterRow(row.data(), nullptr, 3, 1, filterType), 0);
        // A failed call must not have written part of the row.
        EXPECT_EQ(row, (Bytes{1, 2, 3}));
    }
}

}  // namespace
}  // namespace kst
