// Golden frames on a small game: a floor and a square, held to reference pictures the test
// writes itself; the failure texts, the mismatch's pictures, the update switch and the
// refused names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "kst/png/png.h"
#include "kst/png/png_write.h"
#include "platform/headless/headless.h"
#include "portable.h"

namespace kst::gametest {
namespace {

namespace fs = std::filesystem;

// The window's size, shared by the game, the expected pixels and the golden files, so they must
// change together.
constexpr int32_t WIDTH = 64, HEIGHT = 48;
constexpr uint32_t FLOOR = 0xFF102030;
uint32_t square = 0xFFC08040;  // the 4 × 4 square at (10, 10)

// The floor goes to the target's buffer, or to the window's when the target has none. The square
// is drawn second and straight into the window's framebuffer, so it lies on top of the floor.
// Corners are inclusive: 10 to 13 is four pixels each way.
void renderLevel(Image& target) {
    drawBox(target.buffer ? target.buffer : windowFramebuffer(), 0, 0, WIDTH - 1, HEIGHT - 1, FLOOR, 1);
    drawBox(windowFramebuffer(), 10, 10, 13, 13, square, 1);
}

void startLevel() {
    const int32_t level = addScreen();
    add(screenAt(level).onRender, renderLevel);
    requestRedraw();
    switchScreenNow(level);
}

void startGame() {
    add(engineState().onStart, startLevel);
    startEngine(WIDTH, HEIGHT, 0, 0);
}

// The game's frame drawn by the rule above, with the square in `colour`.
std::vector<uint32_t> expectedFrame(uint32_t colour) {
    std::vector<uint32_t> pixels(WIDTH * HEIGHT, FLOOR);
    // Runs over the same pixels as the square in renderLevel, 10 to 13 inclusive; the first, (10,
    // 10), is at index 10 * 64 + 10 = 650.
    for (int32_t y = 10; y < 14; ++y)
        for (int32_t x = 10; x < 14; ++x) pixels[y * WIDTH + x] = colour;
    return pixels;
}

// A file that cannot be loaded gives an empty vector, so comparing it with an expected frame fails
// the test instead of crashing it. Pixels are copied row by row through row(), so the result is
// packed whatever the buffer's stride, and the buffer is freed here.
std::vector<uint32_t> filePixels(const fs::path& path) {
    auto* buffer = static_cast<ImageBuffer*>(pngLoadFile(path.string().c_str(), PNG_TARGET_IMAGE_BUFFER));
    std::vector<uint32_t> pixels;
    if (!buffer) return pixels;
    for (int32_t y = 0; y < buffer->height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(buffer->row(y));
        pixels.insert(pixels.end(), row, row + buffer->width);
    }
    std::free(buffer);
    return pixels;
}

class GoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        // Overrides a switch set in the calling shell, which would make the runs write goldens
        // instead of comparing with them.
        kst_test::setEnvironment("KESTRUNE_UPDATE_GOLDENS", "");
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("kst-golden-" + std::to_string(kst_test::processId()));
        fs::remove_all(folder);
        fs::create_directories(folder / "goldens");
        options.goldenFolder = (folder / "goldens").string();
        // Only named here, not created, so a test can tell from its absence that a run wrote no
        // pictures.
        options.outputFolder = (folder / "out").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes a golden of the game's frame with the square in `colour`.
    void writeGolden(const std::string& name, uint32_t colour, int32_t width = WIDTH, int32_t height = HEIGHT) {
        ImageBuffer* picture = allocateImageBuffer(width, height, 4, width * 4);
        const std::vector<uint32_t> pixels = expectedFrame(colour);
        // A golden may be larger than the game's frame: pixels beyond it are 0, such as column 64
        // of a 65 pixel wide one, which also keeps the index inside the vector.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                reinterpret_cast<uint32_t*>(picture->row(y))[x] = x < WIDTH && y < HEIGHT ? pixels[y * WIDTH + x] : 0;
        // savePng returns -1 on success.
        ASSERT_EQ(savePng(picture, (folder / "goldens" / (name + ".png")).string().c_str(), PNG_WRITE_RGB), -1);
        std::free(picture);
    }

    fs::path folder;
    Options options;
};

TEST_F(GoldenTest, AFrameEqualToItsGoldenPasses) {
    writeGolden("level", square);
    const Outcome outcome = run(startGame, {waitFrames(1), expectFrame("level")}, options);
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    EXPECT_FALSE(fs::exists(folder / "out"));
}

TEST_F(GoldenTest, AMismatchNamesTheStepTheCountAndTheLargestDifferenceAndWritesItsPictures) {
    writeGolden("level", 0xFFC08050);  // blue off by 16 on the square's 16 pixels
    // The tolerance is one below the blue difference, 0x50 - 0x40 = 16, so all 16 pixels of the
    // square count as differing while none may.
    const Outcome outcome = run(startGame, {waitFrames(1), expectFrame("level", 15)}, options);
    EXPECT_FALSE(outcome.passed);
    const fs::path actual = folder / "out" / "level.actual.png", diff = folder / "out" / "level.diff.png";
    EXPECT_EQ(outcome.failure, "step 2 of 2 (expect frame \"level\"): 16 pixels differ by more than 15 (at most 0 "
                               "may), the largest difference is 16; wrote " +
                                   actual.string() + " and " + diff.string());
    EXPECT_EQ(filePixels(actual), expectedFrame(square));
    // The plain rule: differing pixels red, each channel of the rest dimmed to a quarter plus
    // an eighth of it, each rounded down.
    auto dim = [](uint32_t channel) { return channel / 4 + channel / 8; };
    // Starts as a floor with a red square, then the floor pixels are dimmed: 0x10 becomes 4 + 2 =
    // 6, 0x20 becomes 8 + 4 = 12 and 0x30 becomes 12 + 6 = 18.
    std::vector<uint32_t> lit = expectedFrame(0xFFFF0000);
    for (uint32_t& pixel : lit)
        if (pixel == FLOOR) pixel = 0xFF000000 | dim(0x10) << 16 | dim(0x20) << 8 | dim(0x30);
    EXPECT_EQ(filePixels(diff), lit);
}

// Both limits are inclusive. A difference of 16 passes a tolerance of 16, and 16 differing pixels
// pass when 16 may differ, however large the difference.
TEST_F(GoldenTest, TheToleranceAndTheCountOfDifferingPixelsLetSmallDifferencesPass) {
    writeGolden("within-tolerance", 0xFFC08050);
    writeGolden("few-pixels", 0xFF000000);
    const Outcome outcome =
        run(startGame, {waitFrames(1), expectFrame("within-tolerance", 16), expectFrame("few-pixels", 0, 16)}, options);
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

TEST_F(GoldenTest, OneDifferingPixelTooManyFails) {
    writeGolden("level", 0xFF000000);
    const Outcome outcome = run(startGame, {waitFrames(1), expectFrame("level", 0, 15)}, options);
    // Against black the square's channels are off by 0xC0 = 192, 0x80 = 128 and 0x40 = 64; the
    // text gives the largest of them.
    EXPECT_NE(outcome.failure.find("16 pixels differ by more than 0 (at most 15 may), the largest difference is 192"),
              std::string::npos)
        << outcome.failure;
}

TEST_F(GoldenTest, AGoldenOfAnotherSizeFails) {
    writeGolden("level", square, WIDTH + 1, HEIGHT);
    const Outcome outcome = run(startGame, {waitFrames(1), expectFrame("level")}, options);
    EXPECT_NE(outcome.failure.find("the golden frame is 65x48, the window 64x48; wrote "), std::string::npos)
        << outcome.failure;
}

TEST_F(GoldenTest, AMissingGoldenFailsWithTheCommandThatMakesIt) {
    const Outcome outcome = run(startGame, {waitFrames(1), expectFrame("level")}, options);
    // rfind from position 0 tests for a prefix. The rest of the command is left open here, and
    // below only the test's name is looked for in it.
    EXPECT_EQ(outcome.failure.rfind("step 2 of 2 (expect frame \"level\"): no golden frame " +
                                        (folder / "goldens" / "level.png").string() +
                                        "; make it with: KESTRUNE_UPDATE_GOLDENS=1 ",
                                    0),
              0u)
        << outcome.failure;
    EXPECT_NE(outcome.failure.find("GoldenTest.AMissingGoldenFailsWithTheCommandThatMakesIt"), std::string::npos)
        << "the command runs this test: " << outcome.failure;
}

TEST_F(GoldenTest, UpdatingWritesTheGoldenPassesAndSaysSo) {
    // Must come after SetUp, which sets the same variable, and before the run.
    kst_test::setEnvironment("KESTRUNE_UPDATE_GOLDENS", "1");
    writeGolden("level", 0xFF000000);  // an old golden, replaced
    testing::internal::CaptureStdout();
    // The second name lies in a folder that does not exist yet, so updating has to create it.
    const Outcome outcome = run(startGame, {waitFrames(1), expectFrame("level"), expectFrame("more/new")}, options);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    EXPECT_EQ(filePixels(folder / "goldens" / "level.png"), expectedFrame(square));
    EXPECT_EQ(filePixels(folder / "goldens" / "more" / "new.png"), expectedFrame(square));
    // An exact match: one line for each golden, in the order of the steps, and nothing else on
    // stdout.
    EXPECT_EQ(said, "kst::gametest: wrote the golden frame " + (folder / "goldens" / "level.png").string() +
                        " (KESTRUNE_UPDATE_GOLDENS=1)\nkst::gametest: wrote the golden frame " +
                        (folder / "goldens" / "more" / "new.png").string() + " (KESTRUNE_UPDATE_GOLDENS=1)\n");
}

// Joins GoldenTest's folders and options with a parameter, the name to refuse.
class GoldenNameTest : public GoldenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GoldenNameTest, ANameOutsideTheGoldenFolderIsRefused) {
    kst_test::setEnvironment("KESTRUNE_UPDATE_GOLDENS", "1");  // and nothing is written even then
    const Outcome outcome = run(startGame, {waitFrames(1), expectFrame(GetParam())}, options);
    EXPECT_EQ(outcome.failure, "step 2 of 2 (expect frame \"" + std::string(GetParam()) +
                                   "\"): refused: the name must be relative and stay inside the golden folder");
    EXPECT_TRUE(fs::is_empty(folder / "goldens"));
}

// "a/../../level" starts inside the folder and climbs out only later, so looking at the start of a
// name is not enough; "/tmp/level" is absolute.
INSTANTIATE_TEST_SUITE_P(Names, GoldenNameTest, ::testing::Values("", "../level", "a/../../level", "/tmp/level"));

}  // namespace
}  // namespace kst::gametest
