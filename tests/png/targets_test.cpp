// The three output layouts: headers, row order, byte order and padding.

#include <gtest/gtest.h>

#include <cstring>

#include "png_test_file.h"

namespace kst::test {
namespace {

// Copying through memcpy lets the offset be unaligned. The word comes out in the host's byte
// order, so on a little-endian machine 0xAARRGGBB lies in memory as B, G, R, A.
uint32_t wordAt(const uint8_t* block, size_t offset) {
    uint32_t value;
    std::memcpy(&value, block + offset, 4);
    return value;
}

// A 3×2 RGBA image whose pixel (x, y) is 0xAARRGGBB = 0x80 | y, 0x10 | x, 0x20 | y, 0x30 | x.
Bytes sixPixels() {
    Bytes scanlines;
    for (uint8_t y = 0; y < 2; ++y) {
        // Filter type 0 opens each scanline, so the bytes after it are the samples themselves.
        scanlines.push_back(0);
        for (uint8_t x = 0; x < 3; ++x) {
            // PNG stores samples as R, G, B, A, so alpha goes last here although it is the top
            // byte of the expected word. Pixel (2, 1) is written 0x12, 0x21, 0x32, 0x81.
            scanlines.insert(scanlines.end(), {static_cast<uint8_t>(0x10 | x), static_cast<uint8_t>(0x20 | y),
                                               static_cast<uint8_t>(0x30 | x), static_cast<uint8_t>(0x80 | y)});
        }
    }
    return pngImage(3, 2, 8, 6, scanlines);
}

// Must stay in step with sixPixels. Each channel has its own high digit and each pixel its own
// value, so swapped channels, rows or columns all show: (2, 1) gives 0x81122132.
uint32_t expectedPixel(uint32_t x, uint32_t y) {
    return ((0x80 | y) << 24) | ((0x10 | x) << 16) | ((0x20 | y) << 8) | (0x30 | x);
}

TEST(PngTargets, ShortHeaderPacksWidthAndHeight) {
    const Bytes file = sixPixels();
    auto* block = static_cast<uint8_t*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_SHORT_HEADER));
    ASSERT_NE(block, nullptr);
    // The header is two little-endian 16-bit values, put together by bytes; the first is 3 * 8 + 4
    // = 28.
    EXPECT_EQ(block[0] | (block[1] << 8), (3 << 3) | 4);
    EXPECT_EQ(block[2] | (block[3] << 8), 2);
    for (uint32_t y = 0; y < 2; ++y) {
        // Rows run top down with no padding: pixel (2, 1) starts at 4 + (3 + 2) * 4 = byte 24.
        for (uint32_t x = 0; x < 3; ++x) EXPECT_EQ(wordAt(block, 4 + (y * 3 + x) * 4), expectedPixel(x, y));
    }
    std::free(block);
}

TEST(PngTargets, ShortHeaderKeepsOnlyThirteenBitsOfWidth) {
    // 8195 = 0x2003 pixels wide: (8195 << 3) | 4 keeps its low 16 bits, 0x001C.
    const uint32_t width = 8195;
    // One-bit grey keeps the input small: 8195 pixels take (8195 + 7) / 8 = 1025 bytes after the
    // filter byte.
    const Bytes file = pngImage(width, 1, 1, 0, concat({{0}, Bytes((width + 7) / 8, 0)}));
    auto* block = static_cast<uint8_t*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_SHORT_HEADER));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0] | (block[1] << 8), 0x001C);
    // The header now reads like that of a 3-pixel row, yet the pixels must still be stored for the
    // full width; the last one is opaque black.
    EXPECT_EQ(wordAt(block, 4 + (width - 1) * 4), 0xFF000000u);
    std::free(block);
}

TEST(PngTargets, ImageBufferHasItsHeaderAndZeroPadding) {
    const Bytes file = sixPixels();
    auto* buffer = static_cast<ImageBuffer*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_IMAGE_BUFFER));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->typeMarker, 7);
    EXPECT_EQ(buffer->bytesPerPixel, 4);
    EXPECT_EQ(buffer->width, 3);
    EXPECT_EQ(buffer->height, 2);
    // Three pixels take 12 bytes, rounded up to 32.
    EXPECT_EQ(buffer->pitch, 32);
    EXPECT_EQ(std::memcmp(buffer->reserved, Bytes(12, 0).data(), 12), 0);
    const auto* block = reinterpret_cast<const uint8_t*>(buffer);
    for (uint32_t y = 0; y < 2; ++y) {
        for (uint32_t x = 0; x < 3; ++x) EXPECT_EQ(wordAt(block, 32 + y * 32 + x * 4), expectedPixel(x, y));
        // Bytes 12 to 31 of each row lie past the pixels but within the pitch.
        for (uint32_t pad = 12; pad < 32; ++pad) EXPECT_EQ(block[32 + y * 32 + pad], 0) << y << " " << pad;
    }
    std::free(buffer);
}

TEST(PngTargets, ImageBufferPitchIsRowRoundedUpTo32Bytes) {
    // Width 8 fills exactly 32 bytes and must not grow; width 9 needs 36 and moves on to 64.
    for (auto [width, pitch] : {std::pair{8, 32}, {9, 64}, {1, 32}, {16, 64}, {17, 96}}) {
        const Bytes file = pngImage(width, 1, 8, 0, concat({{0}, Bytes(width, 0)}));
        auto* buffer = static_cast<ImageBuffer*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_IMAGE_BUFFER));
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->pitch, pitch) << width;
        std::free(buffer);
    }
}

TEST(PngTargets, RgbaBottomUpStoresBytesBottomRowFirst) {
    const Bytes file = sixPixels();
    auto* block = static_cast<uint8_t*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_RGBA_BOTTOM_UP));
    ASSERT_NE(block, nullptr);
    for (uint32_t y = 0; y < 2; ++y) {
        for (uint32_t x = 0; x < 3; ++x) {
            // The row is flipped by 1 - y, so pixel (0, 0) of the picture sits at byte 12, after
            // the whole bottom row.
            const uint8_t* pixel = block + ((1 - y) * 3 + x) * 4;
            const uint32_t argb = expectedPixel(x, y);
            // Bytes are compared one at a time because this layout fixes their order as R, G, B, A
            // whatever the host's byte order.
            EXPECT_EQ(pixel[0], (argb >> 16) & 0xFF);
            EXPECT_EQ(pixel[1], (argb >> 8) & 0xFF);
            EXPECT_EQ(pixel[2], argb & 0xFF);
            EXPECT_EQ(pixel[3], argb >> 24);
        }
    }
    std::free(block);
}

TEST(PngTargets, FileAndMemoryGiveTheSameBlock) {
    const std::string path = std::string(KST_TEST_DATA) + "/png/pngsuite/basn6a08.png";
    const Bytes file = readBytes(path);
    // Stops here when the test picture is missing, so that is not mistaken for a decoding failure.
    ASSERT_FALSE(file.empty());
    auto* fromFile = static_cast<ImageBuffer*>(pngLoadFile(path.c_str(), PNG_TARGET_IMAGE_BUFFER));
    auto* fromMemory = static_cast<ImageBuffer*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_IMAGE_BUFFER));
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromMemory, nullptr);
    // Covers the 32-byte header and every row with its padding, so the padding must match too.
    EXPECT_EQ(std::memcmp(fromFile, fromMemory, 32 + static_cast<size_t>(fromFile->pitch) * fromFile->height), 0);
    std::free(fromFile);
    std::free(fromMemory);
    EXPECT_EQ(pngLoadFile((std::string(KST_TEST_DATA) + "/png/missing.png").c_str(), PNG_TARGET_IMAGE_BUFFER), nullptr);
    EXPECT_STREQ(pngFailureReason(), "file cannot be read: No such file or directory");
    // A path that exists but is no regular file must fail as well, with the system's own text.
    EXPECT_EQ(pngLoadFile(KST_TEST_DATA, PNG_TARGET_IMAGE_BUFFER), nullptr);
    EXPECT_STREQ(pngFailureReason(), "file cannot be read: Is a directory");
    EXPECT_EQ(pngLoadFile(nullptr, PNG_TARGET_IMAGE_BUFFER), nullptr);
    EXPECT_STREQ(pngFailureReason(), "file cannot be read: no path");
}

}  // namespace
}  // namespace kst::test
