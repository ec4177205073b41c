/*
 * Checks putImage from three sides. Single pixels pin down the arithmetic of the modes, with
 * expected values worked out by hand. Numbered source pixels then show the geometry: as a pixel's
 * value is its own position, the target tells which source pixel landed where after ordering,
 * clamping, rounding and clipping. Last, puts split among workers must give the same bytes as the
 * same put on one thread. The buffers come from the PixelTest fixture, which destroys them in
 * TearDown, so no test frees its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "pixel_fixture.h"
#include "platform/common/workers.h"

namespace kst::test {

namespace {

using PutImageTest = PixelTest;

// The last argument is the pointer given to putImage, passed through untouched. The sum is taken
// on the whole 32-bit word, so it wraps and carries from one colour into the next.
uint32_t addBoth(uint32_t source, uint32_t destination, void* parameter) {
    return source + destination + *static_cast<uint32_t*>(parameter);
}

TEST_F(PutImageTest, ModesOnOnePixel) {
    struct Case {
        const char* name;
        int32_t mode;
        uint32_t source, destination;
        int32_t constantAlpha;
        uint32_t expected;
    };
    // The key is the colour FF00FF whatever the alpha: 80FF00FF, 12FF00FF and 00FF00FF are all
    // skipped. PUT_ADD scales by k / 256, so k = 255 turns 255 into 254, while PUT_BLEND weighs by
    // (k + 1) / 256, so k = 255 gives the source exactly. Zero is a case of its own in PUT_BLEND:
    // a weight of 1 would turn 0x9A over 0x12 into 154 + floor(−136 / 256) = 153, but the target
    // must stay at 154.
    const Case cases[] = {
        {"keyed source skipped", PUT_TRANSPARENT, 0x80FF00FF, 0x11223344, 0, 0x11223344},
        {"other source loses alpha", PUT_TRANSPARENT, 0xFF123456, 0x11223344, 0, 0x00123456},
        {"copy", PUT_COPY, 0x12345678, 0x9ABCDEF0, 0, 0x12345678},
        {"invert", PUT_INVERT, 0x12345678, 0x9ABCDEF0, 0, 0xEDCBA987},
        {"and", PUT_AND, 0x12345678, 0xF0F0F0F0, 0, 0x10305070},
        {"or", PUT_OR, 0x12345678, 0xF0F0F0F0, 0, 0xF2F4F6F8},
        {"xor", PUT_XOR, 0x12345678, 0xF0F0F0F0, 0, 0xE2C4A688},
        // 0 + floor(255 × 255 / 256) = 254 per colour; alpha 255 + 0.
        {"alpha white over black", PUT_ALPHA, 0xFFFFFFFF, 0xFF000000, 0, 0xFFFEFEFE},
        // 255 + floor(−255 × 255 / 256) = 255 − 255: floor, not truncation (which gives 1).
        {"alpha black over white", PUT_ALPHA, 0xFF000000, 0xFFFFFFFF, 0, 0xFF000000},
        // a = 128: alpha 255 + floor(−127 × 0.5) = 191, red floor(127.5) = 127,
        // blue 255 + floor(−127.5) = 127.
        {"alpha half", PUT_ALPHA, 0x80FF0000, 0xFF0000FF, 0, 0xBF7F007F},
        {"alpha zero", PUT_ALPHA, 0x00FFFFFF, 0x12345678, 0, 0x12345678},
        {"add onto zero", PUT_ADD, 0xFFFFFFFF, 0x00000000, 255, 0xFEFEFEFE},
        {"add saturates", PUT_ADD, 0x10203040, 0xF0F0F0F0, 255, 0xFFFFFFFF},
        // k = 128: 1 + 8, 2 + 16, 3 + 24, 4 + 32.
        {"add scaled", PUT_ADD, 0x10203040, 0x01020304, 128, 0x09121B24},
        {"add keyed", PUT_ADD, 0x12FF00FF, 0x01020304, 255, 0x01020304},
        // k = 127, weight 128: floor(255 × 0.5) = 127 and 255 + floor(−127.5) = 127.
        {"blend up", PUT_BLEND, 0xFFFFFFFF, 0x00000000, 127, 0x7F7F7F7F},
        {"blend down", PUT_BLEND, 0x00000000, 0xFFFFFFFF, 127, 0x7F7F7F7F},
        {"blend full", PUT_BLEND, 0x12345678, 0x9ABCDEF0, 255, 0x12345678},
        {"blend zero draws nothing", PUT_BLEND, 0x12345678, 0x9ABCDEF0, 0, 0x9ABCDEF0},
        {"blend keyed", PUT_BLEND, 0x00FF00FF, 0x9ABCDEF0, 200, 0x9ABCDEF0},
        {"unknown mode", 10, 0x12345678, 0x9ABCDEF0, 255, 0x9ABCDEF0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBuffer* target = single(c.destination);
        // Offsets of 0 still cover one pixel, because the far corner belongs to the rectangle.
        putImage(target, 0, 0, single(c.source), 0, 0, 0, 0, 1, c.mode, c.constantAlpha, nullptr, nullptr);
        EXPECT_EQ(pixel(target, 0, 0), c.expected);
    }
}

TEST_F(PutImageTest, CustomModeCallsFunctionInRowOrder) {
    ImageBuffer* source = buffer(3, 2);
    numberPixels(source);
    ImageBuffer* target = buffer(3, 2, 0x10);
    uint32_t extra = 0x01000000;
    putImage(target, 0, 0, source, 0, 0, 2, 1, 1, PUT_CUSTOM, 0, addBoth, &extra);
    // The source pixel at (2, 1) is 0xFF000102. The sum passes 32 bits and wraps to 0x00000112, on
    // both sides of the comparison.
    EXPECT_EQ(pixel(target, 2, 1), 0xFF000000u + 0x0102 + 0x10 + 0x01000000);

    // Static because the lambda below must convert to a plain function pointer and so cannot
    // capture a local. It is cleared because a static keeps its contents if the test is repeated
    // in one process.
    static std::vector<uint32_t> seen;
    seen.clear();
    // Returning the destination leaves the target as the first put made it, which the last check
    // of this test relies on.
    putImage(target, 0, 0, source, 0, 0, 2, 1, 1, PUT_CUSTOM, 0,
             [](uint32_t s, uint32_t d, void*) { seen.push_back(s); return d; }, nullptr);
    EXPECT_EQ(seen, (std::vector<uint32_t>{0xFF000000, 0xFF000001, 0xFF000002, 0xFF000100, 0xFF000101, 0xFF000102}));

    putImage(target, 0, 0, source, 0, 0, 2, 1, 1, PUT_CUSTOM, 0, nullptr, nullptr);  // no function: nothing
    EXPECT_EQ(pixel(target, 0, 0), 0xFF000000u + 0x10 + 0x01000000);
}

// Which source pixel (0xFF00YYXX) each target pixel got, or 0 where nothing was drawn.
class PutRectangleTest : public PixelTest {
protected:
    // The base comes first: it resets the headless platform and opens the window before any buffer
    // is made. Numbered pixels have alpha FF, so a drawn pixel can't be mistaken for the target's
    // 0.
    void SetUp() override {
        PixelTest::SetUp();
        source = buffer(10, 10);
        numberPixels(source);
        target = buffer(20, 20, 0);
    }
    // The drawn block: first target pixel, size, and first source pixel.
    void expectBlock(int32_t tx, int32_t ty, int32_t width, int32_t height, int32_t sx, int32_t sy) {
        // Looks at the whole target, not just the block, so a pixel drawn outside it fails too. A
        // block of width and height 0 states that nothing was drawn.
        for (int32_t y = 0; y < target->height; ++y)
            for (int32_t x = 0; x < target->width; ++x) {
                const bool inside = x >= tx && x < tx + width && y >= ty && y < ty + height;
                const uint32_t expected =
                    inside ? 0xFF000000u | static_cast<uint32_t>(sy + y - ty) << 8 | static_cast<uint32_t>(sx + x - tx)
                           : 0;
                ASSERT_EQ(pixel(target, x, y), expected) << "at " << x << ", " << y;
            }
    }
    // With cornerMode 1, x2 and y2 are offsets from the first corner; with 0 they are the far
    // corner itself. Both corners are included, so an offset of 4 covers five pixels.
    void put(float x, float y, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerMode = 1) {
        putImage(target, x, y, source, x1, y1, x2, y2, cornerMode, PUT_COPY, 0, nullptr, nullptr);
    }
    ImageBuffer* source = nullptr;
    ImageBuffer* target = nullptr;
};

TEST_F(PutRectangleTest, FarCornerIsInclusive) {
    put(5, 5, 0, 0, 9, 9);
    expectBlock(5, 5, 10, 10, 0, 0);
}

TEST_F(PutRectangleTest, SizeFourCoversFivePixels) {
    put(2, 3, 0, 0, 4, 4);
    expectBlock(2, 3, 5, 5, 0, 0);
}

TEST_F(PutRectangleTest, CornersClampIntoSource) {
    put(1, 1, 200, 2, 5, 0);  // both x corners clamp to column 9: one pixel
    expectBlock(1, 1, 1, 1, 9, 2);
}

TEST_F(PutRectangleTest, NegativeCornerClampsWithoutMovingTheDrawing) {
    // Columns −3 to 2 are cut to 0 to 2, but column 0 still lands on x = 4; it does not move right
    // by the three columns lost.
    put(4, 6, -3, -2, 5, 4);  // columns 0…2, rows 0…2
    expectBlock(4, 6, 3, 3, 0, 0);
}

TEST_F(PutRectangleTest, CornersAreOrdered) {
    // The far corner lies before the first one, so the two are swapped: the pixel drawn at the
    // target's (0, 0) is (4, 4), not (6, 7).
    put(0, 0, 6, 7, -2, -3);  // far corner (4, 4): columns 4…6, rows 4…7
    expectBlock(0, 0, 3, 4, 4, 4);
}

TEST_F(PutRectangleTest, AbsoluteCornersInModeZero) {
    // As absolute corners these are columns 2 to 4 and rows 2 to 5; read as offsets they would
    // reach column 6 and row 7.
    put(3, 3, 2, 2, 4, 5, 0);
    expectBlock(3, 3, 3, 4, 2, 2);
}

TEST_F(PutRectangleTest, ClipsToTargetOnEverySide) {
    // Three columns and four rows fall off the left and top, so the first pixel shown is source
    // (3, 4) and 10 × 10 shrinks to 7 × 6.
    put(-3, -4, 0, 0, 9, 9);
    expectBlock(0, 0, 7, 6, 3, 4);
    // Without this the earlier block would still be there and expectBlock, which wants 0 outside
    // the new one, would fail.
    std::memset(target->pixels(), 0, static_cast<size_t>(target->pitch) * target->height);
    put(15, 17, 0, 0, 9, 9);
    expectBlock(15, 17, 5, 3, 0, 0);
    std::memset(target->pixels(), 0, static_cast<size_t>(target->pitch) * target->height);
    // One put starts right of the 20 columns and the other ends at row −1. Neither draws, so one
    // check serves for both.
    put(25, 0, 0, 0, 9, 9);
    put(0, -10, 0, 0, 9, 9);
    expectBlock(0, 0, 0, 0, 0, 0);
}

TEST_F(PutRectangleTest, NullTargetIsTheWindow) {
    putImage(nullptr, 630, 470, source, 0, 0, 9, 9, 1, PUT_COPY, 0, nullptr, nullptr);
    EXPECT_EQ(pixel(windowFramebuffer(), 630, 470), 0xFF000000u);
    EXPECT_EQ(pixel(windowFramebuffer(), 639, 479), 0xFF000909u);
}

TEST_F(PutRectangleTest, RandomRectanglesFollowTheRule) {
    // A fixed seed repeats the same rounds in every run. The numbers are reduced by hand in pick,
    // because the standard fixes the output of mt19937 but leaves that of its distributions to the
    // library.
    std::mt19937 random(99);
    auto pick = [&](int lo, int hi) { return lo + static_cast<int32_t>(random() % static_cast<uint32_t>(hi - lo + 1)); };
    for (int round = 0; round < 2000; ++round) {
        // The ranges reach past both ends of the source and of the target, so clamping, swapped
        // corners and puts wholly outside all come up.
        const int32_t x1 = pick(-6, 14), y1 = pick(-6, 14), x2 = pick(-12, 14), y2 = pick(-12, 14);
        const int32_t x = pick(-14, 24), y = pick(-14, 24), cornerMode = pick(0, 1);
        std::memset(target->pixels(), 0, static_cast<size_t>(target->pitch) * target->height);
        put(static_cast<float>(x), static_cast<float>(y), x1, y1, x2, y2, cornerMode);
        // The rule, pixel by pixel: ordered corners clamped into the 10 × 10 source, both
        // included, drawn from (x, y) and clipped to the 20 × 20 target.
        const int32_t farX = cornerMode == 1 ? x1 + x2 : x2, farY = cornerMode == 1 ? y1 + y2 : y2;
        const int32_t left = std::clamp(std::min(x1, farX), 0, 9), right = std::clamp(std::max(x1, farX), 0, 9);
        const int32_t top = std::clamp(std::min(y1, farY), 0, 9), bottom = std::clamp(std::max(y1, farY), 0, 9);
        for (int32_t ty = 0; ty < 20; ++ty)
            for (int32_t tx = 0; tx < 20; ++tx) {
                // Works backwards from the target pixel to its source pixel. With x1 = −3, x2 = 5
                // and mode 1, the columns are 0 to 2; at x = 4, target column 6 asks for source
                // column 2 and is drawn, while 7 asks for 3 and is not. Clipping needs no rule of
                // its own, since the loops visit just the target's pixels.
                const int32_t sx = left + tx - x, sy = top + ty - y;
                const bool drawn = sx >= left && sx <= right && sy >= top && sy <= bottom;
                const uint32_t expected = drawn ? 0xFF000000u | static_cast<uint32_t>(sy) << 8 | static_cast<uint32_t>(sx) : 0;
                ASSERT_EQ(pixel(target, tx, ty), expected) << "round " << round << " at " << tx << ", " << ty;
            }
    }
}

TEST_F(PutRectangleTest, FractionalPositionsRoundHalfToEven) {
    put(2.5f, 3.5f, 0, 0, 0, 0);  // to (2, 4)
    expectBlock(2, 4, 1, 1, 0, 0);
    std::memset(target->pixels(), 0, static_cast<size_t>(target->pitch) * target->height);
    // Were −0.5 rounded to −1, the first column would be clipped away and the block would start at
    // source column 4 with a width of 1.
    put(-0.5f, 1.4f, 3, 3, 1, 0);  // to (0, 1): −0.5 rounds to 0
    expectBlock(0, 1, 2, 1, 3, 3);
}

TEST_F(PutImageTest, NothingDrawnWithoutSourceWindowOrMatchingPixelSize) {
    ImageBuffer* target = buffer(2, 2, 0x11111111);
    ImageBuffer* narrow = buffer(2, 2, 0x1234, 16);
    ImageBuffer* source = buffer(2, 2, 0x22222222);
    // Four puts that must change nothing: no source, a 32-bit source on a 16-bit target, the
    // reverse, and one after the window is gone. Each source is filled differently from its
    // target, so a put that went through would show.
    putImage(target, 0, 0, nullptr, 0, 0, 1, 1, 1, PUT_COPY, 0, nullptr, nullptr);
    putImage(narrow, 0, 0, source, 0, 0, 1, 1, 1, PUT_COPY, 0, nullptr, nullptr);
    putImage(target, 0, 0, narrow, 0, 0, 1, 1, 1, PUT_COPY, 0, nullptr, nullptr);
    // Takes the window away but not the buffers, which are still read below and destroyed in
    // TearDown.
    headless::reset();
    putImage(target, 0, 0, source, 0, 0, 1, 1, 1, PUT_COPY, 0, nullptr, nullptr);
    EXPECT_EQ(pixel(target, 1, 1), 0x11111111u);
    uint16_t narrowPixel;
    std::memcpy(&narrowPixel, narrow->pixels(), 2);
    EXPECT_EQ(narrowPixel, 0x0086);  // 0x1234 reduced to 5-6-5 (green 4, blue 6), untouched since
}

TEST_F(PutImageTest, BufferOntoItselfFollowsPixelOrder) {
    ImageBuffer* row = buffer(5, 2, 0);
    // The row holds 1 2 3 4 5. A copy that first saved its source would leave 1 1 2 3 4; pixel by
    // pixel, the 1 at the left is carried along to the end.
    for (int32_t x = 0; x < 5; ++x) setPixel(row, x, 0, static_cast<uint32_t>(x + 1));
    // Left to right, each pixel reads the one just written: the first value runs along.
    putImage(row, 1, 0, row, 0, 0, 3, 0, 1, PUT_COPY, 0, nullptr, nullptr);
    for (int32_t x = 0; x < 5; ++x) EXPECT_EQ(pixel(row, x, 0), 1u);
    // Top to bottom: the copied row is row 0 as it is now.
    putImage(row, 0, 1, row, 0, 0, 4, 0, 1, PUT_XOR, 0, nullptr, nullptr);
    // Row 1 was 0, so the xor gives the value now in row 0. That is 1; the row as first filled
    // would have given 5 here.
    EXPECT_EQ(pixel(row, 4, 1), 1u);
}

TEST_F(PutImageTest, NarrowPixelsCopyAndKey) {
    ImageBuffer* source = buffer(3, 1, 0, 16);
    ImageBuffer* target = buffer(3, 1, 0, 16);
    // The middle value is the key in 5-6-5: red and blue at their full 31, green 0.
    const uint16_t values[] = {0x1111, 0xF81F, 0x3333};
    std::memcpy(source->pixels(), values, sizeof values);
    std::memset(target->pixels(), 0x55, 6);
    putImage(target, 0, 0, source, 0, 0, 2, 0, 1, PUT_TRANSPARENT, 0, nullptr, nullptr);
    uint16_t result[3];
    std::memcpy(result, target->pixels(), sizeof result);
    EXPECT_EQ(result[0], 0x1111);
    EXPECT_EQ(result[1], 0x5555);  // the 5-6-5 key is skipped
    EXPECT_EQ(result[2], 0x3333);
    // PUT_COPY does not look at the key, so the same middle pixel is now written.
    putImage(target, 0, 0, source, 0, 0, 2, 0, 1, PUT_COPY, 0, nullptr, nullptr);
    std::memcpy(result, target->pixels(), sizeof result);
    EXPECT_EQ(result[1], 0xF81F);
}

}  // namespace

}  // namespace kst::test

namespace kst::test {

namespace {

// Large puts go to the workers in bands of rows: every mode, clipped at every edge, gives
// the bytes of the put on one thread, with two workers and with seven.
class BandedPutTest : public PixelTest, public ::testing::WithParamInterface<int32_t> {
protected:
    // The worker settings outlive the test, so they go back to their defaults here, also when an
    // assertion ended the test early.
    void TearDown() override {
        setWorkerCount(0);
        setWorkerThreshold(DEFAULT_WORKER_THRESHOLD);
        PixelTest::TearDown();
    }
    // Fills a buffer from a simple generator whose state wraps at 32 bits. The same size and seed
    // give the same pixels, so two targets made alike start out equal and can be compared after
    // their puts. Pixels are placed through row(), because the pitch may be wider than the width.
    ImageBuffer* noise(int32_t width, int32_t height, uint32_t seed) {
        ImageBuffer* made = buffer(width, height);
        uint32_t state = seed;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                state = state * 1664525u + 1013904223u;
                std::memcpy(made->row(y) + x * 4, &state, 4);
            }
        return made;
    }
};

// Halves each byte before adding, so two bytes reach at most 127 + 127 = 254 and never carry into
// the next. The mask drops the bit that the shift brings down from the byte above. It keeps no
// state, so several workers may call it at once.
uint32_t averageOf(uint32_t source, uint32_t destination, void*) { return (source >> 1 & 0x7F7F7F7F) + (destination >> 1 & 0x7F7F7F7F); }

TEST_P(BandedPutTest, EveryModeGivesTheBytesOfOneThread) {
    const ImageBuffer* source = noise(61, 47, 1);
    // The 61 × 47 source is wider than the 53 × 50 target, so even (0, 0) clips on the right. (−5,
    // −9) also clips left and top, (20, 30) right and bottom, and (3, −40) leaves just the last 7
    // rows to share out.
    const int32_t placements[][2] = {{0, 0}, {-5, -9}, {20, 30}, {3, -40}};
    for (int32_t mode = PUT_TRANSPARENT; mode <= PUT_BLEND; ++mode) {
        for (const auto& at : placements) {
            // The reference is drawn first on one thread. The count has to be set again for each
            // placement, because the banded put below changes it.
            setWorkerCount(1);
            setWorkerThreshold(DEFAULT_WORKER_THRESHOLD);
            ImageBuffer* alone = noise(53, 50, 2);
            putImage(alone, at[0], at[1], source, 0, 0, 60, 46, 1, mode, 77, averageOf, nullptr);
            setWorkerCount(GetParam());
            setWorkerThreshold(0);
            ImageBuffer* banded = noise(53, 50, 2);
            putImage(banded, at[0], at[1], source, 0, 0, 60, 46, 1, mode, 77, averageOf, nullptr);
            // Compares whole rows by pitch, so it covers any bytes past the width as well as the
            // pixels.
            ASSERT_EQ(std::memcmp(alone->pixels(), banded->pixels(), static_cast<size_t>(alone->pitch) * 50), 0)
                << "mode " << mode << " at " << at[0] << ", " << at[1];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, BandedPutTest, ::testing::Values(2, 7));

}  // namespace

}  // namespace kst::test
