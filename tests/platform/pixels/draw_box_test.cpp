#include <gtest/gtest.h>

#include <cstring>

#include "pixel_fixture.h"

namespace kst::test {

namespace {

using DrawBoxTest = PixelTest;

// The set pixels of a 6 × 5 buffer as rows of '#' and '.'.
std::string picture(const ImageBuffer* buffer) {
    std::string rows;
    for (int32_t y = 0; y < buffer->height; ++y) {
        // Only opaque black counts as set. The read takes 4 bytes per pixel, so 16-bit buffers
        // need a loop of their own.
        for (int32_t x = 0; x < buffer->width; ++x) rows += pixel(buffer, x, y) == 0xFF000000u ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

TEST_F(DrawBoxTest, FilledCornersIncludedInAnyOrder) {
    ImageBuffer* target = buffer(6, 5, 0xFFFFFFFF);
    drawBox(target, 3, 3, 1, 1, 0xFF000000, 1);
    EXPECT_EQ(picture(target), "......\n.###..\n.###..\n.###..\n......\n");
}

TEST_F(DrawBoxTest, ClippedToTarget) {
    ImageBuffer* target = buffer(6, 5, 0xFFFFFFFF);
    // Columns −4…2 and rows 3…9 leave columns 0…2 and rows 3…4 inside the 6 × 5 target.
    drawBox(target, -4, 3, 2, 9, 0xFF000000, 1);
    EXPECT_EQ(picture(target), "......\n......\n......\n###...\n###...\n");
    // This box starts right of the last column, 5, so the picture must not change.
    drawBox(target, 7, 0, 9, 9, 0xFF000000, 1);
    EXPECT_EQ(picture(target), "......\n......\n......\n###...\n###...\n");
}

// Rows after the first are copies of it: each must hold the whole box's width of 16-bit pixels.
TEST_F(DrawBoxTest, FilledRowsOfTwoBytePixels) {
    ImageBuffer* target = buffer(6, 5, 0, 16);
    drawBox(target, 1, 1, 4, 3, 0xFFFFFFFF, 1);
    std::string rows;
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            uint16_t value;
            std::memcpy(&value, target->row(y) + x * 2, 2);
            // '?' stands for a value that is neither fill nor background, such as a half-written
            // pixel.
            rows += value == 0xFFFF ? '#' : value == 0 ? '.' : '?';
        }
        rows += '\n';
    }
    EXPECT_EQ(rows, "......\n.####.\n.####.\n.####.\n......\n");
}

// Every width from 1 to 80 at every offset within a vector's reach: the aligned and
// unaligned stores and the words around them set exactly the box, and nothing beside it.
TEST_F(DrawBoxTest, EveryWidthAndOffsetSetsExactlyTheBox) {
    ImageBuffer* target = buffer(100, 3, 0xFFFFFFFF);
    for (int32_t left = 0; left < 9; ++left) {
        for (int32_t width = 1; width <= 80; ++width) {
            drawBox(target, 0, 0, 99, 2, 0xFFFFFFFF, 1);
            drawBox(target, left, 1, left + width - 1, 1, 0xFF123456, 1);
            for (int32_t y = 0; y < 3; ++y)
                for (int32_t x = 0; x < 100; ++x)
                    ASSERT_EQ(pixel(target, x, y), y == 1 && x >= left && x < left + width ? 0xFF123456u : 0xFFFFFFFFu)
                        << "left " << left << ", width " << width << ", at " << x << ", " << y;
        }
    }
}

TEST_F(DrawBoxTest, OutlineWhenNotFilled) {
    ImageBuffer* target = buffer(6, 5, 0xFFFFFFFF);
    drawBox(target, 0, 0, 4, 3, 0xFF000000, 0);
    EXPECT_EQ(picture(target), "#####.\n#...#.\n#...#.\n#####.\n......\n");
}

TEST_F(DrawBoxTest, NullTargetIsTheWindow) {
    // Both far edges are clipped to the window's last pixel, (639, 479), and column 637 lies just
    // outside the box.
    drawBox(nullptr, 638, 478, 700, 700, 0xFF000000, 1);
    EXPECT_EQ(pixel(windowFramebuffer(), 639, 479), 0xFF000000u);
    EXPECT_EQ(pixel(windowFramebuffer(), 637, 479), 0u);
}

}  // namespace

}  // namespace kst::test
