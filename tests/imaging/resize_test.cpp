/*
 * Checks that resizing an image in place gives exact pixel values, for nearest-neighbour and
 * bilinear sampling. Small hand-worked images come first, pinning the rounding, the edges, the
 * blank result without scaling, and what happens to opacity and pixel depth. Two reference
 * functions then restate the sampling for a single target pixel, and a sweep over noise compares
 * each resized pixel with them, at several sizes and worker counts. Target positions map to the
 * source by multiplying with old size / new size, with no half-pixel offset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "imaging_fixture.h"
#include "kst/imaging/resize.h"
#include "platform/common/workers.h"

namespace kst::test {

namespace {

using ResizeTest = ImagingTest;

constexpr int32_t NEAREST = RESIZE_SCALE_CONTENT;
constexpr int32_t BILINEAR = RESIZE_SCALE_CONTENT | RESIZE_BILINEAR;

// Halves decide this case: position 0.5 goes to 0, so column 1 repeats column 0, where rounding
// halves up would read column 1. Numbered pixels show a mistake on either axis.
TEST_F(ResizeTest, NearestUpscaleRoundsHalvesToEven) {
    Image image(2, 2, 0, 32);
    numberPixels(image);
    resize(image, 4, 4, NEAREST);
    ASSERT_EQ(image.width, 4);
    // Scale 0.5: positions 0, 0.5, 1, 1.5 read 0, 0, 1, 1 (1.5 rounds to 2, limited to 1).
    const int32_t source[] = {0, 0, 1, 1};
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(getPixel(image, {x, y}), numbered(source[x], source[y]));
}

TEST_F(ResizeTest, BilinearUpscaleOfTwoPixels) {
    Image image(2, 1, 0, 32);
    setPixel(image, {0, 0}, 0xFF000000);
    setPixel(image, {1, 0}, 0xFFFF0000);
    resize(image, 4, 1, BILINEAR);
    // fx = 0, 0.5, 0, 0.5; the last column has no right neighbour: 0, 127.5 → 128, 255, 255.
    const uint32_t reds[] = {0, 128, 255, 255};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(getPixel(image, {x, 0}), 0xFF000000u | reds[x] << 16) << x;
}

TEST_F(ResizeTest, BilinearMixesRowsAfterRoundingEachRow) {
    Image image(2, 2, 0, 32);
    setPixel(image, {0, 0}, 0x00000000);
    setPixel(image, {1, 0}, 0x00000001);  // top: 0.5 → 0
    setPixel(image, {0, 1}, 0x00000003);
    setPixel(image, {1, 1}, 0x00000004);  // bottom: 3.5 → 4
    resize(image, 4, 4, BILINEAR);
    // Rounding halves up instead would make the rows 1 and 4, and their mean of 2.5 would come out
    // as 3.
    EXPECT_EQ(getPixel(image, {1, 1}), 2u);  // 0 × 0.5 + 4 × 0.5
}

// The scale is 2, so positions are 0 and 2 with no fraction, and the right and lower neighbours
// get zero weight. Shrinking does not average: odd rows and columns are dropped.
TEST_F(ResizeTest, BilinearShrinkSamplesEverySecondPixel) {
    Image image(4, 4, 0, 32);
    numberPixels(image);
    resize(image, 2, 2, BILINEAR);
    EXPECT_EQ(getPixel(image, {0, 0}), numbered(0, 0));
    EXPECT_EQ(getPixel(image, {1, 0}), numbered(2, 0));
    EXPECT_EQ(getPixel(image, {0, 1}), numbered(0, 2));
    EXPECT_EQ(getPixel(image, {1, 1}), numbered(2, 2));
}

// The bilinear bit picks a filter but does not turn scaling on. The white start makes any
// surviving old pixel visible, while the size must change regardless.
TEST_F(ResizeTest, WithoutBothScaleBitsTheImageIsBlank) {
    for (int32_t flags : {0x04, 0x40, 0, RESIZE_BILINEAR}) {
        Image image(3, 3, 0xFFFFFFFF, 32);
        resize(image, 5, 2, flags);
        EXPECT_EQ(image.width, 5);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(getPixel(image, {4, 1}), 0x00FF00FFu) << flags;
        EXPECT_EQ(getPixel(image, {0, 0}), 0x00FF00FFu) << flags;
    }
}

TEST_F(ResizeTest, DropsAlphaCopyAndKeepsOpacity) {
    Image image(2, 2, 0xC8000000, 32);
    image.opacity = 200;
    makeAlphaCopy(image);
    // Three pixels take 12 bytes, and the pitch of 16 checked below includes 4 bytes of padding.
    // Had opacity gone back to 255, setting 100 would give about 78 rather than 100.
    resize(image, 3, 3, NEAREST);
    EXPECT_EQ(image.alphaCopy, nullptr);
    EXPECT_EQ(image.opacity, 200);
    EXPECT_EQ(image.pitch, 16);
    setOpacity(image, 100);  // relative to 200 now: 200 × 0.5 = 100
    EXPECT_EQ(getAlpha(image, {2, 2}), 100);
}

// A 2-byte image once became a blank 4-byte one. It keeps its depth and its picture: whole
// pixels by nearest neighbour, and bilinear mixes each 5-6-5 field by the same rule.
TEST_F(ResizeTest, SixteenBitImageIsResampledAtItsDepth) {
    Image image(2, 1, 0, 16);
    setPixel(image, {0, 0}, 0x0000);
    setPixel(image, {1, 0}, 0xF81F);  // red 31, green 0, blue 31
    resize(image, 4, 1, NEAREST);
    EXPECT_EQ(image.bytesPerPixel, 2);
    const uint32_t nearest[] = {0x0000, 0x0000, 0xF81F, 0xF81F};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(getPixel(image, {x, 0}) & 0xFFFF, nearest[x]) << x;

    Image smooth(2, 1, 0, 16);
    setPixel(smooth, {0, 0}, 0x0000);
    setPixel(smooth, {1, 0}, 0xFFFF);
    resize(smooth, 4, 1, BILINEAR);
    // fx 0.5 between 0 and 31 (or 63): 15.5 rounds to 16, 31.5 to 32.
    const uint32_t half = 16u << 11 | 32u << 5 | 16u;
    const uint32_t mixed[] = {0x0000, half, 0xFFFF, 0xFFFF};
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(getPixel(smooth, {x, 0}) & 0xFFFF, mixed[x]) << x;
}

// The rule as written, pixel by pixel: the row-wise and vector paths must give its bytes.
uint32_t nearestRule(const Image& from, int32_t x, int32_t y, double scaleX, double scaleY) {
    // The limit comes after rounding, as rounding can step past the edge: growing 37 to 111
    // columns, x = 110 lands on 36.67, rounds to 37 and is held at 36.
    const auto sx = static_cast<int32_t>(std::min(std::nearbyint(x * scaleX), from.width - 1.0));
    const auto sy = static_cast<int32_t>(std::min(std::nearbyint(y * scaleY), from.height - 1.0));
    return getPixel(from, {sx, sy});
}

// Rounds each row's mix to a whole number before mixing the rows, which can change the result:
// rows of 2.5 and 0.5 become 2 and 0 and give 1 halfway, while one final rounding of 1.5 would
// give 2.
uint32_t bilinearRule(const Image& from, int32_t x, int32_t y, double scaleX, double scaleY) {
    const double px = x * scaleX, py = y * scaleY;
    const int32_t x0 = static_cast<int32_t>(std::floor(px)), y0 = static_cast<int32_t>(std::floor(py));
    const double fx = px - x0, fy = py - y0;
    // Only the far neighbours need a limit, since x below the target width keeps px below the
    // source width. On the last column x1 equals x0, so the weights add up to 1 on one pixel and
    // leave it unchanged.
    const int32_t x1 = std::min(x0 + 1, from.width - 1), y1 = std::min(y0 + 1, from.height - 1);
    const uint32_t p00 = getPixel(from, {x0, y0}), p10 = getPixel(from, {x1, y0});
    const uint32_t p01 = getPixel(from, {x0, y1}), p11 = getPixel(from, {x1, y1});
    uint32_t result = 0;
    // Alpha is mixed like the colour bytes, each on its own, with no weighting of colour by alpha.
    for (int shift = 0; shift < 32; shift += 8) {
        auto c = [shift](uint32_t p) { return static_cast<double>((p >> shift) & 0xFF); };
        const double top = std::nearbyint(c(p00) * (1 - fx) + c(p10) * fx);
        const double bottom = std::nearbyint(c(p01) * (1 - fx) + c(p11) * fx);
        result |= static_cast<uint32_t>(std::nearbyint(top * (1 - fy) + bottom * fy)) << shift;
    }
    return result;
}

TEST_F(ResizeTest, EverySizeGivesTheRulesBytes) {
    Image original(37, 23, 0, 32);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 noise(7);
    for (int32_t y = 0; y < original.height; ++y)
        for (int32_t x = 0; x < original.width; ++x) setPixel(original, {x, y}, static_cast<uint32_t>(noise()));
    // Covers exact doubling, an unchanged size, a single pixel, and growing one axis while
    // shrinking the other.
    const int32_t sizes[][2] = {{74, 46}, {100, 61}, {18, 11}, {37, 23}, {5, 40}, {1, 1}, {111, 3}, {13, 69}};
    // On one thread, and in bands over two and seven workers (split however small).
    for (const int32_t workers : {1, 2, 7}) {
        setWorkerCount(workers);
        setWorkerThreshold(workers == 1 ? DEFAULT_WORKER_THRESHOLD : 0);
        for (const auto& size : sizes) {
            for (const int32_t flags : {NEAREST, BILINEAR}) {
                // resize changes its argument, so each case starts from a fresh copy and the
                // original stays as the rules' source.
                Image image(original, 0, 0, 0, 0);
                resize(image, size[0], size[1], flags);
                ASSERT_EQ(image.width, size[0]);
                // The cast keeps the fraction: 37 / 74 must be 0.5, where integer division would
                // give 0.
                const double scaleX = static_cast<double>(original.width) / size[0];
                const double scaleY = static_cast<double>(original.height) / size[1];
                for (int32_t y = 0; y < size[1]; ++y) {
                    for (int32_t x = 0; x < size[0]; ++x) {
                        ASSERT_EQ(getPixel(image, {x, y}), flags == NEAREST ? nearestRule(original, x, y, scaleX, scaleY)
                                                                              : bilinearRule(original, x, y, scaleX, scaleY))
                            << size[0] << " x " << size[1] << " flags " << flags << " at " << x << ", " << y;
                    }
                }
                // The padding past each row is blank, as createImageBuffer leaves it.
                if (image.pitch > image.width * 4) {
                    EXPECT_EQ(reinterpret_cast<const uint32_t*>(image.buffer->row(size[1] - 1))[size[0]], 0x00FF00FFu);
                }
            }
        }
    }
    // The last round leaves seven workers and a threshold of 0, which would otherwise carry over
    // to later tests in the same process.
    setWorkerCount(0);
    setWorkerThreshold(DEFAULT_WORKER_THRESHOLD);
}

// One zero side is enough to leave no pixel buffer at all, even with a height of 4.
TEST_F(ResizeTest, EmptySizeLeavesImageEmpty) {
    Image image(3, 3, 0, 32);
    resize(image, 0, 4, NEAREST);
    EXPECT_EQ(image.buffer, nullptr);
}

}  // namespace

}  // namespace kst::test
