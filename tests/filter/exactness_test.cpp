// The convolutions and the smooth remaps against their rules written out pixel by pixel,
// on noise (every byte value, alpha included) at widths that leave partial vector blocks.
// The table and vector paths must give the rule's bytes, on one worker, two and seven (the
// pictures split into bands however small); KESTRUNE_NO_SIMD=1 runs the same cases through
// the plain loops.

#include <cmath>
#include <cstdint>
#include <random>

#include "filter_test_support.h"
#include "platform/common/workers.h"

namespace {

using filter_test::Pixels;

// The test parameter is the number of workers, so each test below runs once per count given at the
// end of the file.
class FilterExactness : public filter_test::FilterTest, public ::testing::WithParamInterface<int32_t> {
protected:
    void SetUp() override {
        FilterTest::SetUp();
        kst::setWorkerCount(GetParam());
        // Threshold 0 lets even these small pictures be split; otherwise the counts of two and
        // seven might never come into play.
        kst::setWorkerThreshold(0);
    }
    void TearDown() override {
        // The worker settings are made through free functions and outlive the fixture, so they are
        // put back for whatever test runs next.
        kst::setWorkerCount(0);
        kst::setWorkerThreshold(kst::DEFAULT_WORKER_THRESHOLD);
        FilterTest::TearDown();
    }

    static Pixels noise(int32_t width, int32_t height, uint32_t seed) {
        // The standard fixes the sequence mt19937 yields for a seed, so a failing picture can be
        // made again from its size and seed.
        std::mt19937 random(seed);
        Pixels pixels(static_cast<size_t>(width) * height);
        for (uint32_t& p : pixels) p = static_cast<uint32_t>(random());
        return pixels;
    }
};

// Channel 0 is the lowest byte: blue, then green, red and alpha as 3. For 0x80123456, channel 2
// gives 0x12.
uint32_t byteOf(uint32_t pixel, int32_t channel) { return (pixel >> (8 * channel)) & 0xFF; }

// The convolution rule in its plainest form, the yardstick for the filter. Starting from a copy
// keeps the border, and reading only from the input keeps finished pixels out of later sums.
Pixels convolveRule(const Pixels& in, int32_t width, int32_t height, const kst::ConvolutionKernel& k) {
    Pixels out = in;
    for (int32_t y = 1; y < height - 1; ++y) {
        for (int32_t x = 1; x < width - 1; ++x) {
            uint32_t pixel = in[x + width * y] & 0xFF000000u;
            for (int32_t channel = 0; channel < 3; ++channel) {
                // The sum is unsigned because unsigned overflow wraps by definition, while signed
                // overflow is undefined. Negative weights still work: −1 becomes 2^32 − 1, and 5
                // times that wraps to 2^32 − 5, which the cast below turns back into −5.
                uint32_t sum = 0;
                for (int32_t dx = -1; dx <= 1; ++dx)
                    for (int32_t dy = -1; dy <= 1; ++dy)
                        sum += byteOf(in[x + dx + width * (y + dy)], channel) *
                               static_cast<uint32_t>(k.weights[3 * (dx + 1) + (dy + 1)]);
                const double value = static_cast<int32_t>(sum) / static_cast<double>(k.divisor) + k.bias;
                // nearbyint rounds halves to even in the default mode, so 2.5 gives 2 and 3.5
                // gives 4. Clamping has to come before the cast, as converting a negative double
                // to an unsigned integer is undefined.
                const double clamped = std::nearbyint(value) < 0 ? 0 : std::nearbyint(value) > 255 ? 255 : std::nearbyint(value);
                pixel |= static_cast<uint32_t>(clamped) << (8 * channel);
            }
            out[x + width * y] = pixel;
        }
    }
    return out;
}

TEST_P(FilterExactness, ConvolutionsGiveTheRulesBytes) {
    // On the two 16-bit cases: 128 × 255 = 32640 still fits below 32767, 129 × 255 = 32895 does
    // not.
    const kst::ConvolutionKernel kernels[] = {
        {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 9},           // blur
        {{1, 0, -1, 1, 0, -1, 1, 0, -1}, 127, 1},      // emboss
        {{0, -1, 0, -1, 5, -1, 0, -1, 0}, 0, 1},       // sharpen
        {{1, 2, 1, 2, 4, 2, 1, 2, 1}, 3, 16},          // Gaussian, with a bias
        {{-3, 7, 0, 2, -1, 5, 0, 0, 1}, -20, -7},      // a negative divisor
        {{128, 0, 0, 0, 0, 0, 0, 0, -128}, 0, 2},      // the widest sums the 16-bit lanes hold
        {{129, 0, 0, 0, 0, 0, 0, 0, -129}, 0, 3},      // just past them
        {{1 << 30, 1 << 30, 7, 0, 0, 0, 0, 0, 0}, 1, 1 << 20},  // sums that wrap: no table
    };
    // Inner pixels per row are the width less 2, from 1 up to 65. Height 5 leaves three inner
    // rows, fewer than the seven workers of the largest run.
    for (const int32_t width : {3, 4, 5, 7, 8, 9, 13, 67}) {
        const int32_t height = 5;
        const Pixels source = noise(width, height, static_cast<uint32_t>(width));
        for (const kst::ConvolutionKernel& kernel : kernels) {
            kst::Image image;
            make(image, width, height, source);
            kst::applyFilter(image, kst::FILTER_CONVOLVE, &kernel);
            EXPECT_EQ(read(image), convolveRule(source, width, height, kernel))
                << "width " << width << ", weights " << kernel.weights[0] << ", divisor " << kernel.divisor;
        }
    }
}

// Callers pass weights that add up to 1, so the result stays within 0..255 and needs no clamp.
// Alpha is mixed like the colours. Bytes 10 and 20 with 0.75 and 0.25 give 12.5 → 12.
uint32_t mixRule(uint32_t a, uint32_t b, double keep, double take) {
    uint32_t result = 0;
    for (int32_t channel = 0; channel < 4; ++channel)
        result |= static_cast<uint32_t>(std::nearbyint(byteOf(a, channel) * keep + byteOf(b, channel) * take))
                  << (8 * channel);
    return result;
}

// The smooth remap rule: each map entry names a source position, whose four surrounding pixels are
// blended. Where they do not all lie inside the image, the pixel keeps its own value.
Pixels smoothRemapRule(const Pixels& in, int32_t width, int32_t height, const kst::SubpixelMap& map) {
    Pixels out = in;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const double sx = map.entries[x + width * y].x, sy = map.entries[x + width * y].y;
            const double fx = std::floor(sx), fy = std::floor(sy);
            // Tested on doubles before the casts, since converting an out-of-range double to an
            // integer is undefined. A position exactly on the last column is skipped too: at width
            // 61, 60 + 1 < 61 fails.
            if (!(fx >= 0 && fx + 1 < width && fy >= 0 && fy + 1 < height)) continue;
            const auto x0 = static_cast<int32_t>(fx), y0 = static_cast<int32_t>(fy);
            const double tx = sx - x0, ty = sy - y0;
            const uint32_t top = mixRule(in[x0 + width * y0], in[x0 + 1 + width * y0], 1 - tx, tx);
            const uint32_t bottom = mixRule(in[x0 + width * (y0 + 1)], in[x0 + 1 + width * (y0 + 1)], 1 - tx, tx);
            // Both rows were already rounded to bytes, and this order shows in the result: a top
            // of 2.5 becomes 2, and halfway to a bottom of 3 that gives 2.5 → 2, where unrounded
            // values would give 2.75 → 3.
            out[x + width * y] = mixRule(top, bottom, 1 - ty, ty);
        }
    }
    return out;
}

TEST_P(FilterExactness, SwirlAndWaveGiveTheRulesBytesEveryTime) {
    const int32_t width = 61, height = 45;
    const Pixels source = noise(width, height, 3);
    // Halves go to even here as well: 30.5 becomes 30 and 22.5 becomes 22.
    const double cx = std::nearbyint(width / 2.0), cy = std::nearbyint(height / 2.0);
    for (const double twist : {0.05, -0.3, 0.05, 1e-3}) {  // 0.05 again: the kept map
        kst::SubpixelMap map(width, height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const double dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
                // The turn grows with the distance from the centre: at r = 10 a twist of 0.05 adds
                // 0.5 radians. At the centre r is 0, so that pixel maps to itself.
                const double angle = r * twist + std::atan2(dy, dx);
                map.entries[x + width * y] = {cx + r * std::cos(angle), cy + r * std::sin(angle)};
            }
        kst::Image image;
        make(image, width, height, source);
        kst::applyFilter(image, kst::FILTER_SWIRL, &twist);
        EXPECT_EQ(read(image), smoothRemapRule(source, width, height, map)) << "twist " << twist;
    }
    // One wave is 128 pixels long; columns shift by the row and rows by the column. With amplitude
    // 10, row 32 reads from x + 10 and column 0 from y + 10. Returning to 10 after 3 asks for an
    // earlier map again.
    for (const int32_t amplitude : {10, 3, 10, -7}) {
        kst::SubpixelMap map(width, height);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                map.entries[x + width * y] = {x + amplitude * std::sin(y * 6.283185307179586 / 128),
                                              y + amplitude * std::cos(x * 6.283185307179586 / 128)};
        kst::Image image;
        make(image, width, height, source);
        kst::applyFilter(image, kst::FILTER_WAVE, &amplitude);
        EXPECT_EQ(read(image), smoothRemapRule(source, width, height, map)) << "amplitude " << amplitude;
    }
    // A kept map is for its own size only.
    kst::Image small;
    const Pixels little = noise(9, 8, 4);
    make(small, 9, 8, little);
    // No parameter means amplitude 10, which the loop above used at 61 × 45, so the size alone
    // tells the two maps apart.
    kst::applyFilter(small, kst::FILTER_WAVE);
    kst::SubpixelMap map(9, 8);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 9; ++x)
            map.entries[x + 9 * y] = {x + 10 * std::sin(y * 6.283185307179586 / 128), y + 10 * std::cos(x * 6.283185307179586 / 128)};
    EXPECT_EQ(read(small), smoothRemapRule(little, 9, 8, map));
}

INSTANTIATE_TEST_SUITE_P(Workers, FilterExactness, ::testing::Values(1, 2, 7));

}  // namespace
