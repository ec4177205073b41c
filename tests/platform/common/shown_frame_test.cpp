// The changed-frame check: a frame is shown when any pixel differs from the frame on show, or
// when that one is stale; never when it is the same, whatever lies past the rows' width.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/common/shown_frame.h"

namespace {


kst::ImageBuffer* makeFrame(int32_t width, int32_t height) {
    const int32_t pitch = (width * 4 + 15) & ~15;
    kst::ImageBuffer* frame = kst::allocateImageBuffer(width, height, 4, pitch);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = 0xFF000000u | static_cast<uint32_t>(x * 2654435761u ^ y * 40503u);
            std::memcpy(frame->row(y) + 4 * x, &pixel, 4);
        }
    return frame;
}

struct Change {
    const char* what;
    int32_t x, y;
    uint32_t flip;  // xor-ed into the pixel
};

class ShownFrameTest : public ::testing::TestWithParam<int32_t> {};

// Every place and every bit that a weak signature might miss: the first and last pixel, the
// last pixel of an odd width, the alpha's top bit, and two changes that cancel under plain xor.
TEST_P(ShownFrameTest, AnyChangedPixelIsShownAndTheSameFrameIsNot) {
    const int32_t width = GetParam(), height = 7;
    kst::ImageBuffer* frame = makeFrame(width, height);
    const Change changes[] = {
        {"the first pixel's lowest bit", 0, 0, 0x00000001u},
        {"the last pixel", width - 1, height - 1, 0x00010000u},
        {"the alpha's top bit", width > 3 ? 3 : 0, 2, 0x80000000u},
        {"a middle row's pixel", width / 2, 3, 0x00800000u},
    };
    kst::ShownFrame shown;
    kst::prepareShownFrame(shown, width, height);
    EXPECT_TRUE(kst::takeFrameToShow(shown, *frame)) << "the first frame";
    EXPECT_FALSE(kst::takeFrameToShow(shown, *frame)) << "the same again";
    for (const Change& change : changes) {
        uint32_t* pixel = reinterpret_cast<uint32_t*>(frame->row(change.y)) + change.x;
        *pixel ^= change.flip;
        EXPECT_TRUE(kst::takeFrameToShow(shown, *frame)) << change.what;
        EXPECT_FALSE(kst::takeFrameToShow(shown, *frame)) << change.what << ", shown";
        *pixel ^= change.flip;
        EXPECT_TRUE(kst::takeFrameToShow(shown, *frame)) << change.what << ", put back";
    }
    // The same bit flipped in two words of one lane (four words, eight pixels apart), and back.
    if (width > 16) {
        uint32_t* row = reinterpret_cast<uint32_t*>(frame->row(1));
        row[1] ^= 0x80000000u;
        row[9] ^= 0x80000000u;
        EXPECT_TRUE(kst::takeFrameToShow(shown, *frame)) << "two changes of the same bit";
        row[1] ^= 0x80000000u;
        row[9] ^= 0x80000000u;
        EXPECT_TRUE(kst::takeFrameToShow(shown, *frame));
    }
    // Bytes past the width are the row's padding, not the frame.
    if (frame->pitch > width * 4) {
        frame->row(4)[width * 4] ^= 0xFF;
        EXPECT_FALSE(kst::takeFrameToShow(shown, *frame)) << "padding only";
    }
    shown.stale = true;
    EXPECT_TRUE(kst::takeFrameToShow(shown, *frame)) << "stale";
    std::free(frame);
}

INSTANTIATE_TEST_SUITE_P(Widths, ShownFrameTest, ::testing::Values(1, 9, 16, 33, 640));

}  // namespace
