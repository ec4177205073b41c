// Every input kept in the regression corpus (inputs that once made the decoder misbehave, and
// hand-made ones aimed at its limits) decodes without fault into all three layouts, and the
// layouts agree: all fail for the same reason, or all hold the same pixels.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "png_test_file.h"

namespace kst::test {
namespace {

uint32_t wordAt(const uint8_t* bytes) {
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

void expectLayoutsAgree(const std::filesystem::path& path) {
    const Bytes file = readBytes(path.string());
    auto* buffer = static_cast<ImageBuffer*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_IMAGE_BUFFER));
    const std::string bufferReason = pngFailureReason();
    auto* shortHeader = static_cast<uint8_t*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_SHORT_HEADER));
    EXPECT_EQ(pngFailureReason(), bufferReason) << path;
    auto* bottomUp = static_cast<uint8_t*>(pngLoadMemory(file.data(), file.size(), PNG_TARGET_RGBA_BOTTOM_UP));
    EXPECT_EQ(pngFailureReason(), bufferReason) << path;
    EXPECT_EQ(buffer == nullptr, shortHeader == nullptr) << path;
    EXPECT_EQ(buffer == nullptr, bottomUp == nullptr) << path;
    if (buffer && shortHeader && bottomUp) {
        const auto width = static_cast<size_t>(buffer->width), height = static_cast<size_t>(buffer->height);
        for (size_t y = 0; y < height; ++y) {
            for (size_t x = 0; x < width; ++x) {
                const uint32_t pixel = wordAt(buffer->row(static_cast<int32_t>(y)) + x * 4);
                const uint8_t* rgba = bottomUp + ((height - 1 - y) * width + x) * 4;
                ASSERT_EQ(wordAt(shortHeader + 4 + (y * width + x) * 4), pixel) << path << " " << x << "," << y;
                ASSERT_EQ((uint32_t{rgba[3]} << 24) | (uint32_t{rgba[0]} << 16) | (uint32_t{rgba[1]} << 8) | rgba[2],
                          pixel)
                    << path << " " << x << "," << y;
            }
        }
    }
    std::free(buffer);
    std::free(shortHeader);
    std::free(bottomUp);
}

TEST(PngRegressions, EveryKeptInputDecodesAlikeInEveryLayout) {
    const auto directory = std::filesystem::path(KST_TEST_DATA) / "png" / "regressions";
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        expectLayoutsAgree(entry.path());
        ++count;
    }
    EXPECT_GT(count, 0u);
}

}  // namespace
}  // namespace kst::test
