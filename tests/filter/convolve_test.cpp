/*
 * Checks the 3 × 3 convolution and the blur and emboss filters built on the same idea. A kernel
 * holds nine weights, then a bias, then a divisor; each colour byte becomes the weighted sum of
 * its neighbourhood, divided, biased, rounded and clamped to 0..255. Alpha and the one-pixel
 * border stay as they were, so the expected pictures start as copies of the source and only inner
 * pixels are rewritten. Tests that try several kernels refill the image before each, since the
 * filter overwrites it.
 */
#include <cstdint>

#include "filter_test_support.h"

namespace {

using filter_test::argb;
using filter_test::Pixels;

class ConvolutionFilters : public filter_test::FilterTest {};

TEST_F(ConvolutionFilters, DivisorZeroTinyImagesAndTheIdentityChangeNothing) {
    const kst::ConvolutionKernel identity{{0, 0, 0, 0, 1, 0, 0, 0, 0}, 0, 1};
    // These weights and this bias would visibly change the pattern, so an unchanged picture shows
    // that divisor 0 turns the whole filter off.
    const kst::ConvolutionKernel noDivisor{{1, 1, 1, 1, 1, 1, 1, 1, 1}, 50, 0};
    const struct {
        int32_t width, height;
        const kst::ConvolutionKernel* kernel;
    } cases[] = {{6, 5, &identity}, {6, 5, &noDivisor}, {2, 5, &identity}, {5, 2, &identity}};
    for (const auto& c : cases) {
        const Pixels source = pattern(c.width, c.height);
        kst::Image image;
        make(image, c.width, c.height, source);
        const kst::ConvolutionKernel shiftAll{{9, 9, 9, 9, 9, 9, 9, 9, 9}, 9, 1};
        // An image less than 3 wide or high has no inner pixel. The identity could not show that,
        // so a kernel that would alter any pixel it reached runs first.
        if (c.width < 3 || c.height < 3) kst::applyFilter(image, kst::FILTER_CONVOLVE, &shiftAll);
        kst::applyFilter(image, kst::FILTER_CONVOLVE, c.kernel);
        EXPECT_EQ(read(image), source);
    }
}

TEST_F(ConvolutionFilters, WeightsRunColumnByColumnAndReadUnfilteredNeighbours) {
    // Only weights[1] (dx = −1, dy = 0) set: every inner pixel takes its left neighbour's
    // colour. Had the filter read its own output, the first column would smear across.
    const int32_t width = 5;
    // Three rows leave a single inner row, which is why the loops below index it as x + width, for
    // x from 1 to 3.
    const int32_t height = 3;
    const Pixels source = pattern(width, height);
    kst::Image image;
    make(image, width, height, source);
    const kst::ConvolutionKernel left{{0, 1, 0, 0, 0, 0, 0, 0, 0}, 0, 1};
    kst::applyFilter(image, kst::FILTER_CONVOLVE, &left);
    Pixels expected = source;
    for (int32_t x = 1; x < width - 1; ++x) {
        const int32_t i = x + width;
        // The colour comes from the left neighbour, the alpha from the pixel itself.
        expected[i] = (source[i] & 0xFF000000u) | (source[i - 1] & 0x00FFFFFFu);
    }
    EXPECT_EQ(read(image), expected);

    // Likewise weights[3] is (0, −1): the pixel above.
    make(image, width, height, source);
    const kst::ConvolutionKernel above{{0, 0, 0, 1, 0, 0, 0, 0, 0}, 0, 1};
    kst::applyFilter(image, kst::FILTER_CONVOLVE, &above);
    expected = source;
    for (int32_t x = 1; x < width - 1; ++x) {
        // source[x] lies in row 0, directly above x + width.
        expected[x + width] = (source[x + width] & 0xFF000000u) | (source[x] & 0x00FFFFFFu);
    }
    EXPECT_EQ(read(image), expected);
}

TEST_F(ConvolutionFilters, DividesInRealsAddsTheBiasRoundsAndClamps) {
    // Centre weight only, divisor 2: 5 / 2 = 2.5 → 2, 7 / 2 = 3.5 → 4; bias −3 then 200 → 0.
    kst::Image image;
    // In a 3 × 3 image only index 4 is an inner pixel. All nine are equal, so a sum over them is
    // simply nine times the byte.
    const Pixels source(9, argb(9, 5, 7, 250));
    make(image, 3, 3, source);
    const kst::ConvolutionKernel halve{{0, 0, 0, 0, 1, 0, 0, 0, 0}, 0, 2};
    kst::applyFilter(image, kst::FILTER_CONVOLVE, &halve);
    EXPECT_EQ(read(image)[4], argb(9, 2, 4, 125));

    make(image, 3, 3, source);
    // 5 − 3 = 2, 7 − 3 = 4 and 250 − 3 = 247.
    const kst::ConvolutionKernel scaled{{0, 0, 0, 0, 1, 0, 0, 0, 0}, -3, 1};
    kst::applyFilter(image, kst::FILTER_CONVOLVE, &scaled);
    EXPECT_EQ(read(image)[4], argb(9, 2, 4, 247));

    make(image, 3, 3, source);
    // The bias is added before clamping: −5 + 200 = 195 and −7 + 200 = 193, while −250 + 200 = −50
    // ends at 0. Clamping the negative sums first would give 200 everywhere.
    const kst::ConvolutionKernel negative{{0, 0, 0, 0, -1, 0, 0, 0, 0}, 200, 1};
    kst::applyFilter(image, kst::FILTER_CONVOLVE, &negative);
    EXPECT_EQ(read(image)[4], argb(9, 195, 193, 0));

    // Weights whose sums pass 32 bits wrap instead of overflowing.
    make(image, 3, 3, source);
    const kst::ConvolutionKernel huge{{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX,
                                       INT32_MAX, INT32_MAX},
                                      0,
                                      1};
    kst::applyFilter(image, kst::FILTER_CONVOLVE, &huge);
    // 45 × (2^31 − 1) wraps to 2^31 − 45 (→ 255), 63 × (2^31 − 1) to 2^31 − 63 (→ 255) and
    // 2250 × (2^31 − 1), an even multiple of 2^31, to −2250 (→ 0).
    EXPECT_EQ(read(image)[4], argb(9, 255, 255, 0));
}

TEST_F(ConvolutionFilters, BlurSpreadsOneBrightPixelEvenlyOverItsBlock) {
    // At size 7 the inner pixels run from 1 to 5 and the blurred block from 2 to 4, so a ring of
    // inner pixels remains around it that must stay black.
    const int32_t size = 7;
    Pixels source(size * size, argb(255, 0, 0, 0));
    source[3 + size * 3] = argb(200, 200, 100, 9);
    kst::Image image;
    make(image, size, size, source);
    kst::applyFilter(image, kst::FILTER_BLUR);
    // 200 / 9 = 22.2 → 22, 100 / 9 = 11.1 → 11, 9 / 9 = 1; every alpha stays.
    Pixels expected = source;
    // These nine pixels are the ones whose neighbourhood contains (3, 3). The alpha is taken from
    // each pixel's own source: 200 in the centre, 255 around it.
    for (int32_t y = 2; y <= 4; ++y) {
        for (int32_t x = 2; x <= 4; ++x) {
            expected[x + size * y] = (source[x + size * y] & 0xFF000000u) | argb(0, 22, 11, 1);
        }
    }
    EXPECT_EQ(read(image), expected);

    // Centre weight 7: divisor 15; the centre keeps 200 × 7 / 15 = 93.3 → 93.
    make(image, size, size, source);
    // The parameter is the centre weight; the other eight weights are 1, so the divisor is 8 +
    // centre. In the centre, 100 × 7 / 15 = 46.7 → 47 and 9 × 7 / 15 = 4.2 → 4.
    const int32_t centre = 7;
    kst::applyFilter(image, kst::FILTER_BLUR, &centre);
    const Pixels weighted = read(image);
    EXPECT_EQ(weighted[3 + size * 3], argb(200, 93, 47, 4));
    EXPECT_EQ(weighted[2 + size * 2], argb(255, 13, 7, 1));  // 13.3, 6.67, 0.6

    // Centre weight −8 makes the divisor 0.
    make(image, size, size, source);
    // 8 − 8 = 0, and as with a kernel whose divisor is 0, nothing changes.
    const int32_t cancel = -8;
    kst::applyFilter(image, kst::FILTER_BLUR, &cancel);
    EXPECT_EQ(read(image), source);
}

TEST_F(ConvolutionFilters, EmbossLiftsEdgesAroundMidGrey) {
    // Rows of 100, 100, 0, 0: above minus below, plus 127.
    const int32_t width = 3;
    Pixels source;
    for (const uint32_t v : {100u, 100u, 0u, 0u}) {
        for (int32_t x = 0; x < width; ++x) source.push_back(argb(33, v, v, v));
    }
    kst::Image image;
    make(image, width, 4, source);
    kst::applyFilter(image, kst::FILTER_EMBOSS);
    const Pixels result = read(image);
    // Three bytes of 100 above and three of 0 below give 300 + 127 = 427, clamped to 255. Row 2
    // has the same rows of 100 and 0 on either side.
    EXPECT_EQ(result[1 + width * 1], argb(33, 255, 255, 255));  // 300 + 127
    EXPECT_EQ(result[1 + width * 2], argb(33, 255, 255, 255));  // 300 + 127
    EXPECT_EQ(result[0 + width * 1], source[width]);            // border

    make(image, width, 4, Pixels(12, argb(1, 100, 0, 200)));
    kst::applyFilter(image, kst::FILTER_EMBOSS);
    // Above and below cancel in each channel separately, so the differing channel values 100, 0
    // and 200 all end at 127.
    EXPECT_EQ(read(image)[1 + width], argb(1, 127, 127, 127));  // flat: the bias alone
}

}  // namespace
