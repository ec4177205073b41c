#include <cmath>
#include <cstdint>

#include "filter_test_support.h"
#include "kst/math/random_int.h"

namespace {

using filter_test::argb;
using filter_test::Pixels;

class MapFilters : public filter_test::FilterTest {};

TEST_F(MapFilters, FlipMirrorsByItsFlags) {
    const Pixels source{1, 2, 3, 4, 5, 6};  // 3 × 2
    const struct {
        int32_t flags;
        Pixels expected;
    } cases[] = {
        {0, source},
        {kst::FLIP_HORIZONTAL, {3, 2, 1, 6, 5, 4}},
        {kst::FLIP_VERTICAL, {4, 5, 6, 1, 2, 3}},
        {kst::FLIP_HORIZONTAL | kst::FLIP_VERTICAL, {6, 5, 4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        kst::Image image;
        make(image, 3, 2, source);
        kst::applyFilter(image, kst::FILTER_FLIP, &c.flags);
        EXPECT_EQ(read(image), c.expected);
    }
}

TEST_F(MapFilters, RemapReadsWholePixelsFromTheUnfilteredImage) {
    kst::Image image;
    make(image, 3, 1, {0xAA000001, 0xBB000002, 0xCC000003});
    kst::PixelMap map(3, 1);
    ASSERT_NE(map.entries, nullptr);
    // Every pixel from its right neighbour, wrapping: a result that depended on the order
    // of writing would repeat a value.
    map.entries[0] = {1, 0};
    map.entries[1] = {2, 0};
    map.entries[2] = {0, 0};
    kst::applyFilter(image, kst::FILTER_REMAP, &map);
    EXPECT_EQ(read(image), (Pixels{0xBB000002, 0xCC000003, 0xAA000001}));

    // Entries outside the image leave their pixel alone instead of reading past the rows.
    map.entries[0] = {3, 0};
    map.entries[1] = {-1, 0};
    map.entries[2] = {0, 1};
    kst::applyFilter(image, kst::FILTER_REMAP, &map);
    EXPECT_EQ(read(image), (Pixels{0xBB000002, 0xCC000003, 0xAA000001}));

    // A map made for another size changes nothing.
    kst::PixelMap other(1, 3);
    for (int32_t i = 0; i < 3; ++i) other.entries[i] = {0, 0};
    kst::applyFilter(image, kst::FILTER_REMAP, &other);
    EXPECT_EQ(read(image), (Pixels{0xBB000002, 0xCC000003, 0xAA000001}));
}

TEST_F(MapFilters, SmoothRemapInterpolatesEachByteAndSkipsSamplesOffTheImage) {
    const Pixels source{argb(0, 10, 0, 255), argb(100, 21, 0, 0), argb(200, 30, 255, 0),
                        argb(0, 50, 101, 0), argb(255, 60, 0, 0), argb(50, 70, 0, 0)};
    kst::Image image;
    make(image, 3, 2, source);
    kst::SubpixelMap identity(3, 2);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) identity.entries[x + 3 * y] = {double(x), double(y)};
    }
    kst::applyFilter(image, kst::FILTER_REMAP_SMOOTH, &identity);
    EXPECT_EQ(read(image), source);

    kst::SubpixelMap map(3, 2);
    for (int32_t i = 0; i < 6; ++i) map.entries[i] = {2.0, 0.0};  // x0 + 1 = width: skipped
    // Half-way along x on row 0: alpha 50, red 15.5 → 16, green 0, blue 127.5 → 128.
    map.entries[0] = {0.5, 0.0};
    // Half-way on both axes: top and bottom are rounded before the vertical step.
    // Alpha: top 50, bottom 127.5 → 128, result 89. Red: 15.5 → 16 and 55, result 35.5 → 36.
    // Green: 0 and 50.5 → 50, result 25. Blue: 127.5 → 128 and 0, result 64.
    map.entries[1] = {0.5, 0.5};
    // A quarter along y from (1, 0): alpha 100 × 0.75 + 255 × 0.25 = 138.75 → 139,
    // red 21 × 0.75 + 60 × 0.25 = 30.75 → 31.
    map.entries[2] = {1.0, 0.25};
    map.entries[3] = {-0.25, 0.0};  // x0 < 0: skipped
    map.entries[4] = {0.0, NAN};    // no position at all: skipped
    kst::applyFilter(image, kst::FILTER_REMAP_SMOOTH, &map);
    EXPECT_EQ(read(image), (Pixels{argb(50, 16, 0, 128), argb(89, 36, 25, 64), argb(139, 31, 0, 0), source[3],
                                   source[4], source[5]}));
}

TEST_F(MapFilters, WaveShiftsRow32TenPixelsAcrossByDefault) {
    // Columns differ, rows do not, so only the horizontal displacement shows. On row 32 it
    // is 10 × sin(π/2) = 10; the vertical one, 10 × cos(2πx/128), stays within the image.
    const int32_t width = 64;
    const int32_t height = 48;
    Pixels source;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) source.push_back(argb(255, x * 4, 255 - x * 2, x));
    }
    kst::Image image;
    make(image, width, height, source);
    kst::applyFilter(image, kst::FILTER_WAVE);
    const Pixels result = read(image);
    for (int32_t x = 0; x < width; ++x) {
        SCOPED_TRACE(x);
        // From x = 53 on, x + 10 + 1 reaches past the last column: the pixel stays.
        const int32_t sourceX = x + 10 < width - 1 ? x + 10 : x;
        EXPECT_EQ(result[x + width * 32], source[sourceX + width * 32]);
    }

    // Amplitude counts only its low 16 bits: 65536 is 0, which changes nothing.
    make(image, width, height, source);
    const int32_t flat = 65536;
    kst::applyFilter(image, kst::FILTER_WAVE, &flat);
    EXPECT_EQ(read(image), source);
}

TEST_F(MapFilters, SwirlTurnsEachPointByTwistTimesItsDistance) {
    const Pixels source = pattern(9, 7);
    kst::Image image;
    make(image, 9, 7, source);
    const double still = 0;
    kst::applyFilter(image, kst::FILTER_SWIRL, &still);
    EXPECT_EQ(read(image), source);

    // Red = 2x and green = 2y: a bilinear sample reads the position back. The centre is
    // (32, 32); (52, 32) lies 20 pixels right of it and, at the default 0.05 rad per pixel,
    // comes from (32 + 20 cos 1, 32 + 20 sin 1) = (42.806, 48.829): red 85.61 → 86,
    // green 97.66 → 98.
    Pixels ramp;
    for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 64; ++x) ramp.push_back(argb(255, 2 * x, 2 * y, 0));
    }
    make(image, 64, 64, ramp);
    kst::applyFilter(image, kst::FILTER_SWIRL);
    const Pixels result = read(image);
    EXPECT_EQ(result[52 + 64 * 32], argb(255, 86, 98, 0));
    EXPECT_EQ(result[32 + 64 * 32], ramp[32 + 64 * 32]);  // the centre stays
}

TEST_F(MapFilters, JitterDrawsDxThenDyColumnByColumn) {
    const int32_t width = 5;
    const int32_t height = 4;
    const Pixels source = pattern(width, height);
    const int32_t spread = 2;

    // The expected picture, drawn in the documented order from the same seed.
    kst::seedRandom(1234.5, 0);
    Pixels expected(source.size());
    for (int32_t x = 0; x < width; ++x) {
        for (int32_t y = 0; y < height; ++y) {
            const int32_t dx = kst::randomInt(-spread, spread);
            const int32_t dy = kst::randomInt(-spread, spread);
            const int32_t sx = x + dx >= 0 && x + dx < width ? x + dx : x;
            const int32_t sy = y + dy >= 0 && y + dy < height ? y + dy : y;
            expected[x + width * y] = source[sx + width * sy];
        }
    }
    const double next = kst::randomUnit();

    kst::Image image;
    make(image, width, height, source);
    kst::seedRandom(1234.5, 0);
    kst::applyFilter(image, kst::FILTER_JITTER, &spread);
    EXPECT_EQ(read(image), expected);
    EXPECT_EQ(kst::randomUnit(), next);  // exactly two draws per pixel
    EXPECT_NE(read(image), source);
}

TEST_F(MapFilters, TilesSampleEverySecondPixelAroundEachRun) {
    // Size 4, half 2: x → x + x mod 4 − 2 where that stays inside, else x.
    Pixels row;
    for (uint32_t x = 0; x < 12; ++x) row.push_back(x);
    const Pixels tiled{0, 0, 2, 4, 2, 4, 6, 8, 6, 8, 10, 11};
    const int32_t size = 4;

    kst::Image image;
    make(image, 12, 1, row);
    kst::applyFilter(image, kst::FILTER_TILES, &size);
    EXPECT_EQ(read(image), tiled);

    make(image, 1, 12, row);
    kst::applyFilter(image, kst::FILTER_TILES, &size);
    EXPECT_EQ(read(image), tiled);

    // A size of 0 (also 65536, whose low 16 bits are 0) leaves the image as it is.
    for (const int32_t zero : {0, 65536}) {
        make(image, 12, 1, row);
        kst::applyFilter(image, kst::FILTER_TILES, &zero);
        EXPECT_EQ(read(image), row);
    }
}

}  // namespace
