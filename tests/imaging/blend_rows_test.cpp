// The row forms of the blend functions against the functions themselves, pixel by pixel:
// every channel pair at the coverage levels where the frame changes course, random pixels at
// every alpha in rows of every length around the vector widths, with and without the frame,
// and whole draws by mode id against the same draws through BLEND_CUSTOM.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "imaging_fixture.h"
#include "kst/imaging/blend_rows.h"
#include "kst/imaging/draw.h"

namespace kst::test {

namespace {

int32_t fourBytes = 4;
int32_t twoBytes = 2;

using Pixels = std::vector<uint32_t>;

// The row function's result against the blend function called for each pixel in turn.
void expectRowAsPixels(int32_t mode, const Pixels& source, Pixels target, void* parameter) {
    const BlendRowFunction row = engineBlendRow(mode);
    ASSERT_NE(row, nullptr);
    const Pixels before = target;
    Pixels expected = target;
    const BlendFunction blend = engineBlendFunction(mode);
    for (size_t i = 0; i < source.size(); ++i) expected[i] = blend(source[i], expected[i], parameter);
    row(target.data(), source.data(), static_cast<int32_t>(source.size()), parameter);
    for (size_t i = 0; i < source.size(); ++i)
        ASSERT_EQ(target[i], expected[i]) << "mode " << mode << ", pixel " << i << std::hex << ": source 0x"
                                          << source[i] << " onto 0x" << before[i];
}

// Without AVX2 there are no row functions to test: drawing calls the blend functions.
class BlendRows : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engineBlendRow(BLEND_MULTIPLY)) GTEST_SKIP() << "no AVX2 on this processor";
    }
};

TEST_F(BlendRows, EveryChannelPairAtTheCoverageLevelsWhereTheFrameChangesCourse) {
    // Red meets every (s, d) pair, green the pairs exchanged, blue 255 − s against d, and the
    // destination alphas run through every value.
    Pixels colours(65536), destination(65536);
    for (uint32_t s = 0; s < 256; ++s)
        for (uint32_t d = 0; d < 256; ++d) {
            colours[s * 256 + d] = s << 16 | d << 8 | (255 - s);
            destination[s * 256 + d] = ((s + d) & 0xFF) << 24 | d << 16 | s << 8 | d;
        }
    for (int32_t mode = BLEND_DESTINATION; mode <= BLEND_BLUE; ++mode)
        for (uint32_t alpha : {0u, 1u, 25u, 26u, 127u, 128u, 254u, 255u}) {
            SCOPED_TRACE(alpha);
            Pixels source = colours;
            for (uint32_t& pixel : source) pixel |= alpha << 24;
            expectRowAsPixels(mode, source, destination, &fourBytes);
            expectRowAsPixels(mode, source, destination, &twoBytes);
        }
}

TEST_F(BlendRows, RandomPixelsInRowsOfEveryShortLength) {
    std::mt19937 random(11);
    for (int32_t mode = BLEND_DESTINATION; mode <= BLEND_BLUE; ++mode)
        for (int32_t count = 0; count <= 41; ++count)
            for (void* parameter :
                 {static_cast<void*>(&fourBytes), static_cast<void*>(&twoBytes), static_cast<void*>(nullptr)}) {
                // The last length is long enough for every alpha to come up a few times.
                Pixels source(count <= 40 ? count : 4096), target(source.size());
                for (uint32_t& pixel : source) pixel = random();
                for (uint32_t& pixel : target) pixel = random();
                expectRowAsPixels(mode, source, target, parameter);
            }
}

// BLEND_NORMAL's row, in whole numbers, against its rule written out in doubles: for every
// source alpha and every pair of channel values, c = sA / 255 in single precision, each colour
// channel round((1 − c) × d + c × s) with ties to even, the destination's alpha, and the source
// pixel itself at sA = 255 and the destination at sA = 0.
TEST(NormalBlendRow, EveryAlphaAndChannelPairAsTheRuleInDoubles) {
    const BlendRowFunction row = engineBlendRow(BLEND_NORMAL);
    if (!row) GTEST_SKIP() << "vector paths are off (KESTRUNE_NO_SIMD) or missing";
    Pixels source(65536 + 3), target(source.size()), before(source.size());
    for (uint32_t alpha = 0; alpha < 256; ++alpha) {
        for (uint32_t s = 0; s < 256; ++s)
            for (uint32_t d = 0; d < 256; ++d) {
                const size_t i = s * 256 + d;
                source[i] = alpha << 24 | s << 16 | d << 8 | (s ^ 0x5A);
                target[i] = before[i] = (s + alpha) << 24 | d << 16 | s << 8 | d;
            }
        row(target.data(), source.data(), 65536 + 3, &fourBytes);
        const double c = static_cast<float>(alpha / 255.0);
        for (size_t i = 0; i < 65536; ++i) {
            uint32_t expected = alpha == 255 ? source[i] : alpha == 0 ? before[i] : before[i] & 0xFF000000;
            if (alpha != 0 && alpha != 255)
                for (int shift = 0; shift < 24; shift += 8) {
                    const double mixed =
                        (1 - c) * ((before[i] >> shift) & 0xFF) + c * ((source[i] >> shift) & 0xFF);
                    expected |= static_cast<uint32_t>(std::nearbyint(mixed)) << shift;
                }
            ASSERT_EQ(target[i], expected) << "alpha " << alpha << ", pixel " << i;
        }
    }
}

TEST(NormalBlendRow, WithoutTheFrameCopiesTheSource) {
    const BlendRowFunction row = engineBlendRow(BLEND_NORMAL);
    if (!row) GTEST_SKIP() << "vector paths are off (KESTRUNE_NO_SIMD) or missing";
    Pixels source = {0x00ABCDEF, 0x80123456, 0xFF000000}, target(3, 0x11223344);
    row(target.data(), source.data(), 3, &twoBytes);
    EXPECT_EQ(target, source);
}

TEST(BlendRowIds, OnlyEngineModesHaveRows) {
    for (int32_t mode : {int32_t{BLEND_ADD}, int32_t{BLEND_CUSTOM}, -1, 39}) EXPECT_EQ(engineBlendRow(mode), nullptr);
}

class BlendRowDrawTest : public ImagingTest {
protected:
    void SetUp() override {
        ImagingTest::SetUp();
        std::mt19937 random(5);
        for (Image* image : {&source, &target})
            for (int32_t y = 0; y < image->height; ++y)
                for (int32_t x = 0; x < image->width; ++x) setPixel(*image, {x, y}, random());
    }
    static std::vector<uint32_t> pixelsOf(const Image& image) {
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x) pixels.push_back(getPixel(image, {x, y}));
        return pixels;
    }
    Image source{37, 9, 0, 32};
    Image target{41, 12, 0, 32};
};

TEST_F(BlendRowDrawTest, DrawByModeIdEqualsTheSameFunctionThroughCustom) {
    for (int32_t mode = BLEND_DESTINATION; mode <= BLEND_BLUE; ++mode) {
        SCOPED_TRACE(mode);
        Image byId(target, 0, 0, 0, 0), byFunction(target, 0, 0, 0, 0);
        // Clipped on the left and at the bottom; a rectangle from inside the source.
        drawOnto(source, byId, -3, 5, 2, 1, 0, 0, mode);
        drawOnto(source, byFunction, -3, 5, 2, 1, 0, 0, BLEND_CUSTOM, engineBlendFunction(mode),
                 &source.bytesPerPixel);
        EXPECT_EQ(pixelsOf(byId), pixelsOf(byFunction));
    }
}

TEST_F(BlendRowDrawTest, DrawOntoItselfKeepsThePixelOrder) {
    // One pixel to the right: each pixel blends over the one its left neighbour has just made.
    for (int32_t mode = BLEND_NORMAL; mode <= BLEND_BLUE; ++mode) {
        SCOPED_TRACE(mode);
        Image byId(source, 0, 0, 0, 0), byFunction(source, 0, 0, 0, 0);
        drawOnto(byId, byId, 1, 0, 0, 0, 0, 0, mode);
        drawOnto(byFunction, byFunction, 1, 0, 0, 0, 0, 0, BLEND_CUSTOM, engineBlendFunction(mode),
                 &byFunction.bytesPerPixel);
        EXPECT_EQ(pixelsOf(byId), pixelsOf(byFunction));
    }
}

}  // namespace

}  // namespace kst::test
