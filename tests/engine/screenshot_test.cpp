// Screenshots of the window, and what a failed one says.

#include <gtest/gtest.h>

#include <filesystem>

#include "kst/engine/engine.h"
#include "kst/png/png_write.h"
#include "platform/headless/headless.h"
#include "portable.h"

namespace kst {
namespace {

TEST(Screenshot, WithoutAWindowNothingIsWrittenAndTheLineSaysWhy) {
    headless::reset();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kst-screenshot-" + std::to_string(kst_test::processId()));
    // The empty folder, named after the process, becomes the current directory because "shot.png"
    // is a relative path; a relative file left by either call would then fail the is_empty check.
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    EXPECT_EQ(takeScreenshot("shot.png"), 0);
    EXPECT_STREQ(pngWriteFailureReason(), "the image has no pixels");
    EXPECT_EQ(takeTimedScreenshot(), "Screenshot not saved: the image has no pixels");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // Leave the folder before removing it: some systems, Windows among them, refuse to delete a
    // process's current directory.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder);
}

TEST(Screenshot, TheWindowsPictureIsWritten) {
    headless::reset();
    openWindow(8, 4, 32, 1, 0, 0);
    drawBox(windowFramebuffer(), 2, 1, 3, 2, 0xFF3366CC, -1);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kst-screenshot-" + std::to_string(kst_test::processId()) + ".png");
    // Success is -1 and failure 0, so a failed save stops the test with the writer's reason before
    // the file is read back.
    ASSERT_EQ(takeScreenshot(path.string().c_str()), -1) << pngWriteFailureReason();
    Image shot;
    ASSERT_EQ(loadFromFile(shot, path.string().c_str()), -1);
    // (3, 2) is a pixel of the box; (0, 0) is background, where only the alpha is checked.
    EXPECT_EQ(getPixel(shot, {3, 2}), 0xFF3366CCu);
    EXPECT_EQ(getPixel(shot, {0, 0}) >> 24, 0xFFu);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace kst
