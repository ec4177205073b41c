#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/common/shown_frame.h"
#include "split_fixture.h"

namespace kst::test {

namespace {

// The changed-frame check, on one thread and split into bands: a frame is shown when any
// pixel of any row changed (and the copy then holds it), or when the copy is stale.
class ShownFrameTest : public SplitOnWorkers {
protected:
    void TearDown() override {
        SplitOnWorkers::TearDown();
        std::free(frame);  // one heap block (see image_buffer.h)
    }
    ImageBuffer* frame = allocateImageBuffer(37, 29, 4, 160);
};

TEST_P(ShownFrameTest, ShowsOnlyWhatChanged) {
    ShownFrame shown;
    prepareShownFrame(shown, 37, 29);
    EXPECT_TRUE(takeFrameToShow(shown, *frame));  // stale: the first frame is shown
    EXPECT_FALSE(takeFrameToShow(shown, *frame));
    for (const int32_t row : {0, 13, 28}) {
        frame->row(row)[4 * 36 + 2] ^= 0x40;
        EXPECT_TRUE(takeFrameToShow(shown, *frame)) << row;
        EXPECT_FALSE(takeFrameToShow(shown, *frame)) << row;
    }
    for (int32_t y = 0; y < 29; ++y) EXPECT_EQ(std::memcmp(shown.rows.data() + y * 37 * 4, frame->row(y), 37 * 4), 0);
}

INSTANTIATE_TEST_SUITE_P(Workers, ShownFrameTest, ::testing::Values(1, 2, 7));

}  // namespace

}  // namespace kst::test
