// The gallery's frames held to golden pictures (tests/demo/gallery/goldens): the gallery at
// rest, and every kind paused a quarter through its 2 seconds, reached with the keys a person
// presses (P pauses at the start, Right steps 1/32 s, W moves to the next kind at the same
// moment). After a change that is meant to alter them: KESTRUNE_UPDATE_GOLDENS=1 ctest -R GalleryGolden.

#include <gtest/gtest.h>

#include <filesystem>

#include "demo/gallery/gallery.h"
#include "demo/transition_names.h"
#include "kst/engine/engine.h"
#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"

namespace {

namespace gt = kst::gametest;

constexpr int32_t REDRAW_FRAMES = 3;  // for the gallery to take a key and draw what it changed

void press(std::vector<gt::Step>& steps, int32_t scanCode, int32_t times = 1) {
    for (int32_t i = 0; i < times; ++i) steps.push_back(gt::pressKey(scanCode));
    steps.push_back(gt::waitFrames(REDRAW_FRAMES));
}

TEST(GalleryGolden, AtRestAndEveryKindAQuarterThrough) {
    kst::headless::reset();
    std::filesystem::current_path(KST_DEMO_DIR);
    gt::Options options;
    options.secondsPerFrame = 0;  // the paused moments move by steps alone
    options.goldenFolder = KST_SOURCE_DIR "/tests/demo/gallery/goldens";
    std::vector<gt::Step> steps{gt::waitFrames(REDRAW_FRAMES), gt::expectFrame("at-rest")};
    press(steps, kst::SCAN_P);
    press(steps, kst::SCAN_RIGHT, 16);
    for (int32_t kind = 0; kind < demo::TRANSITION_NAME_COUNT; ++kind) {
        if (kind > 0) press(steps, kst::SCAN_W);
        steps.push_back(gt::expectFrame(demo::dashedTransitionName(kind) + "-0500"));
    }
    const gt::Outcome outcome = gt::run(gallery::runGallery, std::move(steps), options);
    EXPECT_TRUE(outcome.passed) << outcome.failure;
}

}  // namespace
