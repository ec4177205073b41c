// Pixel contact between two sprites on small hand-made pictures.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "imaging_fixture.h"

namespace kst::test {
namespace {

// One character a pixel: '.' alpha 0, '+' alpha 100, '#' alpha 255.
Image picture(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and the others must be just
    // as long.
    Image image(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), 0x00FFFFFF, 32);
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            const char c = rows[y][x];
            // The colour bits are the same for each kind of pixel, so only alpha can decide
            // whether two pictures touch.
            const uint32_t alpha = c == '#' ? 255 : c == '+' ? 100 : 0;
            setPixel(image, {x, y}, alpha << 24 | 0x00FFFFFF);
        }
    return image;
}

const std::vector<std::string> CORNER_BOTTOM_RIGHT = {"...", "...", "..#"};
const std::vector<std::string> CORNER_TOP_LEFT = {"#..", "...", "..."};
const std::vector<std::string> SOLID = {"###", "###", "###"};
const std::vector<std::string> FAINT_MIDDLE = {"...", ".+.", "..."};

// Picture a lies with its top left corner at (ax, ay) and b at (bx, by). A pixel counts when its
// alpha is greater than the threshold; the expected answer is -1 for contact and 0 for none.
struct OverlapCase {
    // Also becomes part of the test's name, so it must be unique and free of spaces.
    const char* name;
    std::vector<std::string> a;
    int32_t ax, ay;
    std::vector<std::string> b;
    int32_t bx, by;
    int32_t threshold;
    int32_t expected;
};

// GoogleTest finds this by argument type and prints the case's name in messages instead of its raw
// bytes.
void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class ImagesOverlapTest : public ImagingTest, public ::testing::WithParamInterface<OverlapCase> {};

// The second call swaps the positions along with the images, so the scene stays the same and only
// the argument order differs.
TEST_P(ImagesOverlapTest, AnswersTheSameWhicheverImageComesFirst) {
    const OverlapCase& c = GetParam();
    const Image a = picture(c.a);
    const Image b = picture(c.b);
    EXPECT_EQ(imagesOverlap(a, c.ax, c.ay, b, c.bx, c.by, c.threshold), c.expected);
    EXPECT_EQ(imagesOverlap(b, c.bx, c.by, a, c.ax, c.ay, c.threshold), c.expected);
}

// A side of 3 at position 10 covers 10 … 12, so a neighbour at 13 shares nothing and one at 12
// shares one column. From -5 the side covers -5 … -3, which leaves a single common corner with a
// picture at -3.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ImagesOverlapTest,
    ::testing::Values(
        // The one opaque pixel of each lies on the same window position.
        OverlapCase{"TouchingByOnePixel", CORNER_BOTTOM_RIGHT, 10, 10, CORNER_TOP_LEFT, 12, 12, 0, -1},
        // One row higher: the rectangles still share a column, the opaque pixels do not.
        OverlapCase{"RectanglesMeetPixelsDoNot", CORNER_BOTTOM_RIGHT, 10, 10, CORNER_TOP_LEFT, 12, 11, 0, 0},
        OverlapCase{"RectanglesSideBySide", SOLID, 10, 10, SOLID, 13, 10, 0, 0},
        OverlapCase{"RectanglesOneAboveTheOther", SOLID, 10, 10, SOLID, 10, 7, 0, 0},
        OverlapCase{"OneSharedCorner", SOLID, -5, -5, SOLID, -3, -3, 0, -1},
        // Alpha 100 counts only under a lower threshold.
        OverlapCase{"AlphaAtTheThreshold", FAINT_MIDDLE, 0, 0, SOLID, 0, 0, 100, 0},
        OverlapCase{"AlphaJustAboveTheThreshold", FAINT_MIDDLE, 0, 0, SOLID, 0, 0, 99, -1},
        OverlapCase{"TransparentPixelsNeverTouch", FAINT_MIDDLE, 0, 0, CORNER_TOP_LEFT, 0, 0, 0, 0},
        OverlapCase{"ThresholdOf255HoldsNothing", SOLID, 0, 0, SOLID, 0, 0, 255, 0},
        // Positions near the 32-bit limits: corner plus side passes them.
        OverlapCase{"AtTheLargestPositions", SOLID, INT32_MAX - 1, INT32_MAX - 1, SOLID, INT32_MAX, INT32_MAX, 0, -1},
        OverlapCase{"AtTheLargestPositionsApart", SOLID, INT32_MAX - 2, 0, SOLID, INT32_MIN, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImagingTest, ImagesWithoutAlphaTouchNothing) {
    const Image solid = picture(SOLID);
    const Image empty;
    // Its pixels are two bytes wide and carry no alpha; the check below makes sure of that before
    // the overlap is asked for.
    Image narrow(3, 3, 0xFFFF, 16);
    ASSERT_EQ(narrow.bytesPerPixel, 2);
    EXPECT_EQ(imagesOverlap(solid, 0, 0, empty, 0, 0, 0), 0);
    EXPECT_EQ(imagesOverlap(empty, 0, 0, solid, 0, 0, 0), 0);
    // Threshold -1 is below every alpha value, so the answer 0 comes from the missing alpha
    // channel and not from the threshold.
    EXPECT_EQ(imagesOverlap(solid, 0, 0, narrow, 0, 0, -1), 0);
}

}  // namespace
}  // namespace kst::test
