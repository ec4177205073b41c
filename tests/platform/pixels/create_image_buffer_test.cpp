/*
 * Checks what a newly created pixel buffer looks like: bytes per pixel, row length, header fields
 * and fill, and which requests give no buffer at all. Tables of cases run on a fixture that opens
 * a window first, because creation fails without one, and that destroys the buffers listed in its
 * owned vector afterwards.
 */
#include "pixel_fixture.h"

#include <cstring>

namespace kst::test {

namespace {

using CreateImageBufferTest = PixelTest;

TEST_F(CreateImageBufferTest, DepthChoosesPixelSize) {
    struct Case {
        int32_t depthBits;
        int32_t bytesPerPixel;  // 0: creation fails
    };
    // The depths sit on both sides of each limit: 1…8 bits take 1 byte, 9…16 take 2 and 25…32 take
    // 4, while 17…24 and more than 32 fail. 0 and −8 act like 32.
    const Case cases[] = {{0, 4},  {-8, 4}, {1, 1},  {8, 1},  {9, 2},  {16, 2},
                          {17, 0}, {24, 0}, {25, 4}, {32, 4}, {33, 0}, {64, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depthBits);
        ImageBuffer* made = buffer(3, 2, 0, c.depthBits);
        if (c.bytesPerPixel == 0) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->bytesPerPixel, c.bytesPerPixel);
    }
}

TEST_F(CreateImageBufferTest, HeaderAndPitchRoundedToSixteen) {
    struct Case {
        int32_t width, depth, pitch;
    };
    // The pitch is width × bytes per pixel, rounded up to a multiple of 16: 5 × 4 = 20 becomes 32,
    // and 4 × 4 = 16 stays.
    const Case cases[] = {{1, 32, 16}, {4, 32, 16}, {5, 32, 32}, {640, 32, 2560}, {3, 16, 16}, {9, 16, 32},
                          {16, 8, 16}, {17, 8, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ImageBuffer* made = buffer(c.width, 3, 0, c.depth);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->typeMarker, 7);
        EXPECT_EQ(made->width, c.width);
        EXPECT_EQ(made->height, 3);
        EXPECT_EQ(made->pitch, c.pitch);
        for (int i = 4; i < 12; ++i) EXPECT_EQ(made->reserved[i], 0);
    }
}

TEST_F(CreateImageBufferTest, FillCoversPaddingInEachPixelSize) {
    struct Case {
        int32_t depth;
        uint32_t fill;
        int32_t flags;
        uint32_t expected;
        int32_t size;
    };
    // The key 0xFFFF00FF becomes 31 << 11 | 0 << 5 | 31 = 0xF81F in 16 bits and 0 in 8 bits. A
    // plain 8-bit fill keeps the low byte.
    const Case cases[] = {
        {32, 0x00FF00FF, 0, 0x00FF00FF, 4},
        {32, 0x12345678, -1, 0xFFFF00FF, 4},  // the key colour replaces the fill
        {16, 0x00FF8040, 0, 0xFC08, 2},       // 31 << 11 | 32 << 5 | 8
        {16, 0x12345678, -1, 0xF81F, 2},
        {8, 0x12345678, 0, 0x78, 1},
        {8, 0x12345678, -1, 0x00, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        ImageBuffer* made = createImageBuffer(5, 3, c.fill, c.depth, c.flags);
        ASSERT_NE(made, nullptr);
        // The fixture's helper passes flags 0, so this buffer is created directly and must be
        // listed by hand for TearDown to destroy it.
        owned.push_back(made);
        const uint8_t* bytes = made->pixels();
        // Going to pitch × height takes in the padding: at 32 bits a row has 5 × 4 = 20 bytes of
        // pixels and 12 of padding.
        for (int32_t offset = 0; offset < made->pitch * made->height; offset += c.size) {
            // Cleared because memcpy sets only 1 or 2 of the 4 bytes for narrow pixels.
            uint32_t value = 0;
            std::memcpy(&value, bytes + offset, c.size);
            ASSERT_EQ(value, c.expected) << "at byte " << offset;
        }
    }
}

TEST_F(CreateImageBufferTest, FailsForEmptySizesAndWithoutWindow) {
    EXPECT_EQ(buffer(0, 5), nullptr);
    EXPECT_EQ(buffer(5, 0), nullptr);
    EXPECT_EQ(buffer(-1, 5), nullptr);
    EXPECT_EQ(buffer(1 << 30, 4), nullptr);  // more bytes than a buffer can hold
    headless::reset();
    EXPECT_EQ(buffer(5, 5), nullptr);
}

}  // namespace

}  // namespace kst::test
