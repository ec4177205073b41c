#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imaging_fixture.h"

namespace kst::test {

namespace {

using LoadTest = ImagingTest;

// gradient_4x4.png: RGBA, pixel (x, y) = red 60x, green 80y, blue 200, alpha 255 − 10x − y.
const std::string GRADIENT = std::string(KST_TEST_DATA) + "/imaging/gradient_4x4.png";
const std::string CORRUPT = std::string(KST_TEST_DATA) + "/imaging/corrupt.png";

// The largest products, 60 × 3 = 180 and 80 × 3 = 240, and the smallest alpha, 255 − 33 = 222, fit
// a byte, so no channel spills into the next.
uint32_t gradient(int32_t x, int32_t y) {
    return static_cast<uint32_t>(255 - 10 * x - y) << 24 | static_cast<uint32_t>(60 * x) << 16 |
           static_cast<uint32_t>(80 * y) << 8 | 200u;
}

// Gives an empty vector when the file cannot be opened, so callers must check for that before they
// rely on the bytes.
std::vector<char> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(LoadTest, WholeFileKeepsDecodersBuffer) {
    Image image;
    ASSERT_EQ(loadFromFile(image, GRADIENT.c_str()), -1);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 4);
    EXPECT_EQ(image.bytesPerPixel, 4);
    EXPECT_EQ(image.pitch, 32);  // the decoder's rows: 16 bytes rounded up to 32
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(getPixel(image, {x, y}), gradient(x, y));
}

TEST_F(LoadTest, AnyRegionValueMakesNewBuffer) {
    Image image;
    ASSERT_EQ(loadFromFile(image, GRADIENT.c_str(), 0, 0, 4, 4), -1);
    EXPECT_EQ(image.pitch, 16);  // the whole picture, but in a buffer of its own
    EXPECT_EQ(getPixel(image, {3, 3}), gradient(3, 3));

    Image narrow;
    // Height 0 takes the rest of the source, 4 rows. Three pixels are 12 bytes, stored in rows of
    // 16.
    ASSERT_EQ(loadFromFile(narrow, GRADIENT.c_str(), 0, 0, 3, 0), -1);
    EXPECT_EQ(narrow.width, 3);
    EXPECT_EQ(narrow.height, 4);
    EXPECT_EQ(narrow.pitch, 16);
}

TEST_F(LoadTest, RegionWithInclusiveCornerAndBlankRest) {
    Image image;
    // The region starts in the last source column, so only column 0 of the result gets pixels and
    // columns 1 to 3 stay blank.
    ASSERT_EQ(loadFromFile(image, GRADIENT.c_str(), 3, 1, 4, 2), -1);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(getPixel(image, {0, 0}), gradient(3, 1));
    EXPECT_EQ(getPixel(image, {0, 1}), gradient(3, 2));
    EXPECT_EQ(getPixel(image, {1, 0}), 0x00FF00FFu);  // past the right edge
    EXPECT_EQ(getPixel(image, {3, 1}), 0x00FF00FFu);
}

// A region of a file loaded into a record that last held 2-byte pixels keeps the decoded
// 4-byte pixels (it once came out blank while reporting success).
TEST_F(LoadTest, RegionIntoANarrowRecordKeepsThePixels) {
    Image image(2, 2, 0, 16);
    ASSERT_EQ(loadFromFile(image, GRADIENT.c_str(), 1, 1, 2, 2), -1);
    EXPECT_EQ(image.bytesPerPixel, 4);
    EXPECT_EQ(getPixel(image, {0, 0}), gradient(1, 1));
    EXPECT_EQ(getPixel(image, {1, 1}), gradient(2, 2));
}

TEST_F(LoadTest, FromMemoryAndByConstruction) {
    const std::vector<char> bytes = fileBytes(GRADIENT);
    ASSERT_FALSE(bytes.empty());
    Image image;
    ASSERT_EQ(loadFromMemory(image, bytes.data(), static_cast<int64_t>(bytes.size())), -1);
    EXPECT_EQ(getPixel(image, {2, 2}), gradient(2, 2));
    EXPECT_EQ(image.pitch, 32);

    // A constructor returns no status, so success shows only in the size and the pixels.
    const Image constructed(bytes.data(), static_cast<int64_t>(bytes.size()), 1, 1, 1, 1);
    EXPECT_EQ(constructed.width, 1);
    EXPECT_EQ(getPixel(constructed, {0, 0}), gradient(1, 1));
    const Image fromFile(GRADIENT.c_str());
    EXPECT_EQ(getPixel(fromFile, {3, 3}), gradient(3, 3));
}

TEST_F(LoadTest, FailuresLeaveImageEmpty) {
    // The image starts with a buffer so that the first failed load has something to drop.
    Image image(2, 2, 0, 32);
    image.opacity = 77;
    EXPECT_EQ(loadFromFile(image, CORRUPT.c_str()), 0);
    EXPECT_EQ(image.buffer, nullptr);
    EXPECT_EQ(loadFromFile(image, (std::string(KST_TEST_DATA) + "/imaging/missing.png").c_str()), 0);
    const std::vector<char> bytes = fileBytes(GRADIENT);
    // One missing byte at the end is enough to fail the load.
    EXPECT_EQ(loadFromMemory(image, bytes.data(), static_cast<int64_t>(bytes.size()) - 1), 0);
    EXPECT_EQ(loadFromMemory(image, nullptr, 10), 0);
    EXPECT_EQ(image.buffer, nullptr);
    // A reload keeps the old opacity; the pixels carry the alphas just loaded.
    ASSERT_EQ(loadFromFile(image, GRADIENT.c_str()), -1);
    EXPECT_EQ(getOpacity(image), 77);
    EXPECT_EQ(getAlpha(image, {0, 0}), 255);
}

}  // namespace

}  // namespace kst::test
