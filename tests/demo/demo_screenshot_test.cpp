// F12 on a page: a screenshot of the window in the working folder, named by the time, and one
// line saying where.

#include <cstdlib>
#include <regex>

#include "demo_fixture.h"
#include "kst/png/png.h"
#include "portable.h"

namespace demo_test {
namespace {

namespace fs = std::filesystem;

// Works on its own copy and sets the top byte of each pixel, so 0x00102030 becomes 0xFF102030 and
// a comparison with the file depends on colour alone.
std::vector<uint32_t> opaque(std::vector<uint32_t> pixels) {
    for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    return pixels;
}

// Returns an empty list when the file can't be loaded, which then fails the comparison with the
// window's pixels.
std::vector<uint32_t> filePixels(const fs::path& path) {
    auto* buffer = static_cast<kst::ImageBuffer*>(kst::pngLoadFile(path.string().c_str(), kst::PNG_TARGET_IMAGE_BUFFER));
    std::vector<uint32_t> pixels;
    if (!buffer) return pixels;
    for (int32_t y = 0; y < buffer->height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(buffer->row(y));
        pixels.insert(pixels.end(), row, row + buffer->width);
    }
    std::free(buffer);
    return pixels;
}

TEST_F(DemoTest, F12WritesTheWindowIntoTheWorkingFolderAndSaysWhere) {
    const fs::path folder = fs::temp_directory_path() / ("kst-demo-screenshot-" + std::to_string(kst_test::processId()));
    // Leftovers under a reused process id would break the count of exactly one file below.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<uint32_t> shown;
    testing::internal::CaptureStdout();
    // The working folder changes only once page 1 is at rest, because SetUp pointed it at the
    // demo's assets.
    runAll({script::waitForPage(0), script::act([&] { fs::current_path(folder); }),
            script::pressKey(kst::SCAN_F12), script::waitFrames(1), script::act([&] { shown = script::windowPixels(); }),
            script::waitFrames(1)});
    const std::string said = testing::internal::GetCapturedStdout();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    // Stops the test here unless there is one file, since files[0] is read below.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(std::regex_match(files[0].filename().string(), std::regex(R"(screenshot-\d{8}-\d{6}-\d{3}\.png)")))
        << files[0];
    EXPECT_EQ(said, "Screenshot saved to " + files[0].string() + "\n");
    EXPECT_EQ(filePixels(files[0]), opaque(shown));
    // Leaves the folder first, as some platforms refuse to delete a process's working folder.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace demo_test
