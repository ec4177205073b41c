// The demo's frames held to golden pictures (tests/demo/goldens): each page at rest, and each
// transition kind halfway through, from one page to the next on an ease-in-out sine curve.
// After a change that is meant to alter them: KESTRUNE_UPDATE_GOLDENS=1 ctest -R DemoGolden.

#include "demo/transition_names.h"
#include "demo_fixture.h"
#include "kst/animation/easing/easing.h"
#include "kst/transition/kinds/transition.h"
#include "kst/transition/switching/switching.h"

namespace demo_test {
namespace {

constexpr double CLOCK_STEP = 0.25;  // how far the clock moves per frame while waiting for a page

script::Options goldenOptions() {
    script::Options options = script::demoOptions();
    options.goldenFolder = KST_SOURCE_DIR "/tests/demo/goldens";
    return options;
}

// Moves the clock on until the page has come to rest.
script::Step settleOn(int32_t page) {
    return script::runUntil("page " + std::to_string(page + 1) + " is at rest", [page] {
        if (script::pageAtRest() == page) return true;
        kst::headless::setClock(kst::clockSeconds() + CLOCK_STEP);
        return false;
    }, 1000);
}

using DemoGolden = DemoTest;

TEST_F(DemoGolden, EachPageAtRest) {
    std::vector<script::Step> steps{script::movePointer(demo::WINDOW_WIDTH / 2, demo::WINDOW_HEIGHT - 10)};
    for (int32_t page = 0; page < demo::PAGE_COUNT; ++page) {
        if (page > 0) steps.push_back(script::pressKey(kst::SCAN_SPACE));
        steps.push_back(settleOn(page));
        steps.push_back(script::expectFrame("page" + std::to_string(page + 1)));
    }
    runAll(std::move(steps), 1000.0, goldenOptions());
}

struct KindShot {
    int32_t kind;
    int32_t direction;  // for the slides and the push; the others ignore it
};

void PrintTo(const KindShot& shot, std::ostream* out) {
    *out << demo::TRANSITION_NAMES[shot.kind - kst::TRANSITION_FADE] << ", direction " << shot.direction;
}

class DemoGoldenKind : public DemoTest, public ::testing::WithParamInterface<KindShot> {};

TEST_P(DemoGoldenKind, HalfwayThroughTheTransition) {
    const KindShot shot = GetParam();
    const std::string name = demo::dashedTransitionName(shot.kind - kst::TRANSITION_FADE) + "-1000";
    double start = 0;
    runAll({settleOn(0), script::act([&] {
                start = kst::clockSeconds();
                kst::switchScreen(page(1).index, shot.kind, shot.direction, kst::EASE_IN_OUT_SINE,
                                  demo::TRANSITION_SECONDS);
            }),
            // The tweens take the clock in this frame's update; the next frame draws their values.
            script::act([&] { kst::headless::setClock(start + 1.0); }), script::waitFrames(1),
            script::expectFrame(name)},
           1000.0, goldenOptions());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DemoGoldenKind,
                         ::testing::Values(KindShot{kst::TRANSITION_FADE, kst::DIRECTION_RIGHT},
                                           KindShot{kst::TRANSITION_SLIDE_IN, kst::DIRECTION_LEFT},
                                           KindShot{kst::TRANSITION_SLIDE_OUT, kst::DIRECTION_DOWN},
                                           KindShot{kst::TRANSITION_PUSH, kst::DIRECTION_DOWN_RIGHT},
                                           KindShot{kst::TRANSITION_ZOOM_IN, kst::DIRECTION_RIGHT},
                                           KindShot{kst::TRANSITION_ZOOM_OUT, kst::DIRECTION_RIGHT},
                                           KindShot{kst::TRANSITION_INTERLEAVED_ROWS, kst::DIRECTION_RIGHT},
                                           KindShot{kst::TRANSITION_INTERLEAVED_COLUMNS, kst::DIRECTION_RIGHT}),
                         [](const ::testing::TestParamInfo<KindShot>& info) {
                             std::string name = demo::TRANSITION_NAMES[info.param.kind - kst::TRANSITION_FADE];
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace demo_test
