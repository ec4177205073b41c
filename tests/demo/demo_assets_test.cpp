// The pages' pictures: loaded on entering, released on leaving, and what a missing asset does.

#include <cstdint>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
// From AddressSanitizer's run-time (GCC installs no header declaring it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "portable.h"

#include "demo_fixture.h"
#include "kst/transition/kinds/transition.h"

namespace demo_test {
namespace {

size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(_WIN32)
    // The C runtime's heap, block by block.
    _HEAPINFO entry{};
    size_t used = 0;
    while (_heapwalk(&entry) == _HEAPOK)
        if (entry._useflag == _USEDENTRY) used += entry._size;
    return used;
#else
    return mallinfo2().uordblks;
#endif
}

// The frames move the clock a quarter second each, so a 2-second transition plays in 9 frames.
script::Options quickFrames() {
    script::Options options;
    options.secondsPerFrame = 0.25;
    return options;
}

TEST_F(DemoTest, OnlyThePageShownHoldsPicturesAndSwitchingDoesNotGrowTheHeap) {
    constexpr int32_t SWITCHES = 100;
    int32_t wrongHolders = 0;
    size_t heapAfterFirstRound = 0;
    size_t heapAtEnd = 0;
    std::vector<script::Step> steps{script::waitForPage(0)};
    for (int32_t n = 1; n <= SWITCHES; ++n) {
        const int32_t target = n % demo::PAGE_COUNT;
        steps.push_back(script::pressKey(kst::SCAN_SPACE));
        steps.push_back(script::waitForPage(target));
        steps.push_back(script::act([&, target, n] {
            for (int32_t p = 0; p < demo::PAGE_COUNT; ++p)
                if (p == target ? !holdsPictures(page(p)) : !holdsNoPicture(page(p))) ++wrongHolders;
            // Every page has been visited once by switch 4; 100 is on the same page.
            if (n == demo::PAGE_COUNT) heapAfterFirstRound = heapInUse();
            if (n == SWITCHES) heapAtEnd = heapInUse();
        }));
    }
    runAll(std::move(steps), 0, quickFrames());
    EXPECT_EQ(wrongHolders, 0);
    // One page's pictures are about 1.3 MB; a leak of anything per switch would show here.
    EXPECT_LT(static_cast<int64_t>(heapAtEnd) - static_cast<int64_t>(heapAfterFirstRound), 64 * 1024)
        << "after round one " << heapAfterFirstRound << " bytes, after " << SWITCHES << " switches " << heapAtEnd;
}

// Whatever kind the seed draws, the first page appears out of black: nothing was shown before.
class DemoFirstSwitchTest : public DemoTest, public ::testing::WithParamInterface<double> {};

TEST_P(DemoFirstSwitchTest, EmergesFromBlack) {
    bool outgoingBlack = false;
    size_t blackPixels = 0;
    size_t pixelCount = 0;
    runAll({script::act([&] {
        const kst::Image& outgoing = kst::outgoingImage();
        outgoingBlack = outgoing.buffer != nullptr;
        for (int32_t y = 0; outgoingBlack && y < outgoing.height; ++y)
            for (int32_t x = 0; x < outgoing.width; ++x)
                if (kst::getPixel(outgoing, {x, y}) != 0xFF000000) outgoingBlack = false;
        const std::vector<uint32_t> frame = script::windowPixels();
        pixelCount = frame.size();
        for (uint32_t pixel : frame) blackPixels += (pixel & 0xFFFFFF) == 0;
    })},
           GetParam());
    EXPECT_TRUE(outgoingBlack);
    ASSERT_EQ(pixelCount, static_cast<size_t>(demo::WINDOW_WIDTH * demo::WINDOW_HEIGHT));
    // The zooms start from a 2 × 2 picture in the middle; every other kind starts all black.
    EXPECT_GE(blackPixels, pixelCount - 16) << "the first frame shows the black the page emerges from";
}

INSTANTIATE_TEST_SUITE_P(Seeds, DemoFirstSwitchTest, ::testing::Values(0.0, 1.0, 2.0, 3.0, 4.0, 5.0));

// A folder holding only some of the demo's assets.
struct PartialAssets {
    const char* name;
    std::vector<const char*> files;  // relative to the demo folder
    bool backgrounds;                // the pictures are among them
    bool buttons;                    // images/button.png is among them
    bool font;
};

void PrintTo(const PartialAssets& assets, std::ostream* out) { *out << assets.name; }

class DemoMissingAssetTest : public DemoTest, public ::testing::WithParamInterface<PartialAssets> {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("kestrune-demo-" + std::to_string(kst_test::processId()));
        std::filesystem::create_directories(folder / "images");
        std::filesystem::create_directories(folder / "fonts");
        for (const char* file : GetParam().files)
            std::filesystem::copy_file(std::filesystem::path(KST_DEMO_DIR) / file, folder / file);
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        std::filesystem::current_path(std::filesystem::temp_directory_path());  // Windows keeps a current folder
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_P(DemoMissingAssetTest, LeavesItsPictureEmptyAndTheDemoRuns) {
    const PartialAssets& assets = GetParam();
    bool backgroundLoaded = false;
    int32_t nextWidth = -1, nextX = -1, previousX = -1, nextY = -1;
    runAll({script::waitForPage(0), script::pressKey(kst::SCAN_SPACE), script::waitForPage(1),
            script::act([&] {
                const demo::DemoScreen& shown = page(1);
                backgroundLoaded = shown.background.buffer != nullptr;
                nextWidth = shown.nextButton.width;
                nextX = shown.nextButton.x;
                nextY = shown.nextButton.y;
                previousX = shown.previousButton.x;
            }),
            pointCursorAt(demo::WINDOW_WIDTH - demo::BUTTON_MARGIN, demo::WINDOW_HEIGHT / 2), script::pressButton(),
            script::releaseButton(), script::pressKey(kst::SCAN_BACKSPACE), script::waitForPage(0)},
           0, quickFrames());
    EXPECT_EQ(backgroundLoaded, assets.backgrounds);
    EXPECT_EQ(demo::demoState().captionFont.glyphCount > 0, assets.font);
    if (assets.buttons) {
        EXPECT_EQ(nextWidth, 64);
        EXPECT_EQ(nextX, 640 - 64 - 50);
        EXPECT_EQ(nextY, 208);
    } else {
        EXPECT_EQ(nextWidth, 0) << "a button without a picture has no size";
        EXPECT_EQ(nextX, 590);
        EXPECT_EQ(nextY, 240);
    }
    EXPECT_EQ(previousX, 50);
}

const std::vector<const char*> ALL_BUT_BUTTON = {"images/arrow.png",       "images/background1.png",
                                                 "images/background2.png", "images/background3.png",
                                                 "images/background4.png", "images/cursor.png",
                                                 "fonts/sample.kbf"};

INSTANTIATE_TEST_SUITE_P(
    Folders, DemoMissingAssetTest,
    ::testing::Values(PartialAssets{"Nothing", {}, false, false, false},
                      PartialAssets{"NoFont", {"images/button.png", "images/arrow.png", "images/background1.png",
                                               "images/background2.png", "images/background3.png",
                                               "images/background4.png", "images/cursor.png"},
                                    true, true, false},
                      PartialAssets{"NoButton", ALL_BUT_BUTTON, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a button picture there is nothing to draw the arrow onto; an image without pixels
// would otherwise stand for the window.
TEST(DemoArrowButton, WithoutItsPictureLeavesTheWindowAlone) {
    kst::headless::reset();
    const auto folder = std::filesystem::temp_directory_path() / ("kestrune-arrow-" + std::to_string(kst_test::processId()));
    std::filesystem::create_directories(folder / "images");
    std::filesystem::copy_file(std::filesystem::path(KST_DEMO_DIR) / "images/arrow.png", folder / "images/arrow.png");
    std::filesystem::current_path(folder);
    kst::openWindow(640, 480, 32, 1, 0, 0);
    const std::vector<uint32_t> before = script::windowPixels();

    demo::ArrowButton button;
    demo::createArrowButton(button, 0xFF008000, -1);
    EXPECT_EQ(button.image.buffer, nullptr);
    EXPECT_EQ(button.width, 0);
    EXPECT_EQ(button.height, 0);
    EXPECT_TRUE(script::windowPixels() == before) << "the arrow was drawn onto the window";
    std::filesystem::current_path(std::filesystem::temp_directory_path());  // Windows keeps a current folder
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace demo_test
