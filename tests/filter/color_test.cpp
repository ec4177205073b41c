/*
 * Checks the filters that compute each pixel from its own value alone. Small hand-picked images go
 * through applyFilter and are compared with results worked out from the rule: rounding, clamping
 * to 0..255 and the alpha byte, which has to survive every one of these filters. Filtering happens
 * in place, so the table-driven tests build a new image for each case, while the invert and
 * colorize tests deliberately run a second pass on the first one's output.
 */
#include <cstdint>

#include "filter_test_support.h"
#include "kst/color/color.h"

namespace {

using filter_test::argb;
using filter_test::Pixels;

class ColorFilters : public filter_test::FilterTest {};

TEST_F(ColorFilters, InvertComplementsColourBytesAndTwiceRestores) {
    kst::Image image;
    // Each colour byte v becomes 255 − v: in 0x80123456, 12 turns to ED, 34 to CB and 56 to A9,
    // while the alpha 80 stays.
    make(image, 3, 2, {0x80123456, 0x00000000, 0xFFFFFFFF, 0x01FF00FF, 0x7F7F7F7F, 0xFE010203});
    kst::applyFilter(image, kst::FILTER_INVERT);
    EXPECT_EQ(read(image), (Pixels{0x80EDCBA9, 0x00FFFFFF, 0xFF000000, 0x0100FF00, 0x7F808080, 0xFEFEFDFC}));
    kst::applyFilter(image, kst::FILTER_INVERT);
    EXPECT_EQ(read(image), (Pixels{0x80123456, 0x00000000, 0xFFFFFFFF, 0x01FF00FF, 0x7F7F7F7F, 0xFE010203}));
}

TEST_F(ColorFilters, GrayscaleWeighsTheChannelsAndRoundsHalvesToEven) {
    // 0.299 × 255 = 76.245; 0.587 × 255 = 149.685; 0.114 × 255 = 29.07. The last three sums
    // are exact halves (63.5, 53.5, 23.5) that round to the even neighbour.
    kst::Image image;
    // The fourth pixel, for example: 0.299 × 1 + 0.587 × 63 + 0.114 × 230 = 0.299 + 36.981 + 26.22
    // = 63.5, which gives 64 in all three channels.
    make(image, 3, 2,
         {argb(255, 255, 0, 0), argb(7, 0, 255, 0), argb(0, 0, 0, 255), argb(255, 1, 63, 230), argb(255, 5, 75, 70),
          argb(255, 2, 6, 170)});
    kst::applyFilter(image, kst::FILTER_GRAYSCALE);
    EXPECT_EQ(read(image), (Pixels{argb(255, 76, 76, 76), argb(7, 150, 150, 150), argb(0, 29, 29, 29),
                                   argb(255, 64, 64, 64), argb(255, 54, 54, 54), argb(255, 24, 24, 24)}));
}

// The amount is limited to −100..100 first, then added to each colour byte, and the sum is
// clamped: 150 acts as 100, so 200 + 100 = 300 ends at 255, and with −1000 acting as −100, 60 −
// 100 ends at 0.
TEST_F(ColorFilters, BrightnessClampsItsAmountAndEveryByte) {
    const Pixels source{argb(9, 0, 100, 200), argb(200, 60, 155, 255)};
    const struct {
        int32_t amount;
        Pixels expected;
    } cases[] = {
        {150, {argb(9, 100, 200, 255), argb(200, 160, 255, 255)}},  // acts as 100
        {-100, {argb(9, 0, 0, 100), argb(200, 0, 55, 155)}},
        {-1000, {argb(9, 0, 0, 100), argb(200, 0, 55, 155)}},
        {0, source},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        kst::Image image;
        make(image, 2, 1, source);
        kst::applyFilter(image, kst::FILTER_BRIGHTNESS, &c.amount);
        EXPECT_EQ(read(image), c.expected);
    }
}

TEST_F(ColorFilters, ContrastScalesTheDistanceFromTheMiddle) {
    // The factors used below fit ((100 + amount) / 100)²: 100 gives 4, 0 gives 1, −50 gives 0.25
    // and −100 gives 0. Amounts above 100 act as 100, hence the equal rows for 100 and 500. With
    // −50, 200 becomes 72.5 × 0.25 + 127.5 = 145.625 → 146.
    const Pixels source{argb(1, 0, 50, 97), argb(2, 98, 128, 129), argb(3, 200, 255, 127)};
    // 255 × ((v / 255 − 0.5) × factor) + 127.5 in that order. With 100 the factor is 4 and
    // every result is near a half: v = 97 gives 5.499999999999986 → 5, v = 129 gives
    // 133.49999999999997 → 133, v = 98 gives 9.500000000000028 → 10; v = 127 and 128 give
    // exactly 125.5 and 129.5 → 126 and 130.
    const struct {
        int32_t amount;
        Pixels expected;
    } cases[] = {
        {100, {argb(1, 0, 0, 5), argb(2, 10, 130, 133), argb(3, 255, 255, 126)}},
        {500, {argb(1, 0, 0, 5), argb(2, 10, 130, 133), argb(3, 255, 255, 126)}},
        // −100: factor 0, every byte 127.5 → 128.
        {-100, {argb(1, 128, 128, 128), argb(2, 128, 128, 128), argb(3, 128, 128, 128)}},
        {0, source},
        // −50: factor 0.25; 0 → 95.625 → 96, 50 → 108.125 → 108, 255 → 159.375 → 159.
        {-50, {argb(1, 96, 108, 120), argb(2, 120, 128, 128), argb(3, 146, 159, 127)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        kst::Image image;
        make(image, 3, 1, source);
        kst::applyFilter(image, kst::FILTER_CONTRAST, &c.amount);
        EXPECT_EQ(read(image), c.expected);
    }
}

TEST_F(ColorFilters, ChannelFiltersKeepOneChannelAndTheAlpha) {
    const struct {
        int32_t kind;
        uint32_t expected;
    } cases[] = {
        {kst::FILTER_RED_ONLY, argb(77, 51, 0, 0)},
        {kst::FILTER_GREEN_ONLY, argb(77, 0, 102, 0)},
        {kst::FILTER_BLUE_ONLY, argb(77, 0, 0, 153)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        kst::Image image;
        // Three different channel values and an alpha of 77 make a swapped channel or a changed
        // alpha visible.
        make(image, 1, 1, {argb(77, 51, 102, 153)});
        kst::applyFilter(image, c.kind);
        EXPECT_EQ(read(image), Pixels{c.expected});
    }
}

TEST_F(ColorFilters, ColorizeAddsSignedOffsetsAndIgnoresTheColoursAlpha) {
    kst::Image image;
    make(image, 2, 1, {argb(40, 10, 100, 250), argb(41, 250, 10, 0)});
    // First pixel: 10 + 20 = 30, 100 − 50 = 50, 250 + 300 → 255. The offsets' alpha of 0 leaves 40
    // and 41 alone.
    const kst::Color offsets(20, -50, 300, 0);
    kst::applyFilter(image, kst::FILTER_COLORIZE, &offsets);
    EXPECT_EQ(read(image), (Pixels{argb(40, 30, 50, 255), argb(41, 255, 0, 255)}));

    // Works on the previous result. 50 + INT32_MAX does not fit in 32 bits, yet must end at 255
    // and not wrap to a negative number; the blue offset 0 keeps 255.
    const kst::Color extreme(INT32_MIN, INT32_MAX, 0, 255);
    kst::applyFilter(image, kst::FILTER_COLORIZE, &extreme);
    EXPECT_EQ(read(image), (Pixels{argb(40, 0, 255, 255), argb(41, 0, 255, 255)}));
}

}  // namespace
