// demo-frames: writes frames of the transitions demo as PNG files, from the same pages the
// program shows, run on the headless backend with a fixed seed and a clock this tool moves.
//
//   demo-frames [--assets DIR] OUTPUT_DIR
//
// Writes page1.png … page4.png (each page at rest: arrows idle, no cursor), page1-next-hover.png
// (page 1 with the pointer on its next arrow) and, for each transition kind, five frames
// <kind>-<ms>.png at 0.2, 0.6, 1.0, 1.4 and 1.8 s of its 2 seconds. Each kind plays from one
// page to the next around the ring, on an ease-in-out sine curve.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/demo.h"
#include "demo/script/demo_script.h"
#include "demo/transition_names.h"
#include "kst/animation/easing/easing.h"
#include "kst/transition/kinds/transition.h"
#include "kst/transition/switching/switching.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "png_write.h"

namespace {

namespace script = demo::script;

struct KindShot {
    int32_t kind;
    int32_t direction;  // for the slides and the push; the others ignore it
};

// The built-in kinds in the order of their ids, each in the direction its pictures show.
constexpr KindShot KIND_SHOTS[] = {
    {kst::TRANSITION_FADE, kst::DIRECTION_RIGHT},
    {kst::TRANSITION_SLIDE_IN, kst::DIRECTION_LEFT},
    {kst::TRANSITION_SLIDE_OUT, kst::DIRECTION_DOWN},
    {kst::TRANSITION_PUSH, kst::DIRECTION_DOWN_RIGHT},
    {kst::TRANSITION_ZOOM_IN, kst::DIRECTION_RIGHT},
    {kst::TRANSITION_ZOOM_OUT, kst::DIRECTION_RIGHT},
    {kst::TRANSITION_INTERLEAVED_ROWS, kst::DIRECTION_RIGHT},
    {kst::TRANSITION_INTERLEAVED_COLUMNS, kst::DIRECTION_RIGHT},
};
constexpr double SHOT_SECONDS[] = {0.2, 0.6, 1.0, 1.4, 1.8};
constexpr double SEED_CLOCK = 1000.0;  // the start-up seed of the random first transition
constexpr double CLOCK_STEP = 0.25;    // how far the clock moves per frame while waiting for a page

std::string outputDir;
bool writeFailed = false;
double transitionStart = 0;

script::Step capture(std::string name) {
    return script::act([name] {
        const kst::ImageBuffer* frame = kst::windowFramebuffer();
        std::string error;
        if (!frames::writeRgbPng(outputDir + "/" + name + ".png", script::windowPixels(), frame->width, frame->height,
                                 error)) {
            std::fprintf(stderr, "demo-frames: %s\n", error.c_str());
            writeFailed = true;
        }
    });
}

// Moves the clock on until the page has come to rest.
script::Step settleOn(int32_t page) {
    return script::runUntil("page " + std::to_string(page + 1) + " is at rest", [page] {
        if (script::pageAtRest() == page) return true;
        kst::headless::setClock(kst::clockSeconds() + CLOCK_STEP);
        return false;
    }, 1000);
}

void addPageShots(std::vector<script::Step>& steps) {
    const demo::ArrowButton& next = demo::demoState().screens[0].nextButton;
    steps.push_back(settleOn(0));
    steps.push_back(capture("page1"));
    // The hit test looks at the cursor picture's corner, 5 px below and right of the pointer.
    steps.push_back(script::act([&next] {
        kst::setPointer(next.x + next.width / 2 - demo::CURSOR_OFFSET, next.y + next.height / 2 - demo::CURSOR_OFFSET,
                        -1, -1);
    }));
    steps.push_back(script::runUntil("the next arrow is lit", [&next] { return next.hovered != 0; }, 100));
    steps.push_back(script::waitFrames(1));
    steps.push_back(capture("page1-next-hover"));
    steps.push_back(script::movePointer(demo::WINDOW_WIDTH / 2, demo::WINDOW_HEIGHT - 10));
    steps.push_back(script::runUntil("the next arrow is dark", [&next] { return next.hovered == 0; }, 100));
    for (int32_t page = 1; page < demo::PAGE_COUNT; ++page) {
        steps.push_back(script::pressKey(kst::SCAN_SPACE));
        steps.push_back(settleOn(page));
        steps.push_back(capture("page" + std::to_string(page + 1)));
    }
    steps.push_back(script::pressKey(kst::SCAN_SPACE));
    steps.push_back(settleOn(0));
}

// From the page at rest to the next one with the given kind, shot at fixed moments.
void addKindShots(std::vector<script::Step>& steps, const KindShot& shot, int32_t fromPage) {
    const int32_t toPage = demo::pageLook(fromPage).nextPage;
    steps.push_back(script::act([shot, toPage] {
        transitionStart = kst::clockSeconds();
        kst::switchScreen(demo::demoState().screens[toPage].index, shot.kind, shot.direction, kst::EASE_IN_OUT_SINE,
                          demo::TRANSITION_SECONDS);
    }));
    for (double seconds : SHOT_SECONDS) {
        // The tweens take the clock in this frame's update; the next frame draws their values.
        steps.push_back(script::act([seconds] { kst::headless::setClock(transitionStart + seconds); }));
        steps.push_back(script::waitFrames(1));
        char name[64];
        std::snprintf(name, sizeof name, "%s-%04d", demo::dashedTransitionName(shot.kind - kst::TRANSITION_FADE).c_str(),
                      static_cast<int>(seconds * 1000 + 0.5));
        steps.push_back(capture(name));
    }
    steps.push_back(settleOn(toPage));
}

int usage() {
    std::fprintf(stderr, "usage: demo-frames [--assets DIR] OUTPUT_DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = ".";
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc)
            assets = argv[++i];
        else if (argv[i][0] == '-')
            return usage();
        else
            rest.push_back(argv[i]);
    }
    if (rest.size() != 1) return usage();

    std::error_code failure;
    std::filesystem::create_directories(rest[0], failure);
    outputDir = std::filesystem::absolute(rest[0]).string();
    // The demo opens its pictures and font by relative path.
    if (chdir(assets.c_str()) != 0) {
        std::fprintf(stderr, "demo-frames: cannot enter %s\n", assets.c_str());
        return 1;
    }

    std::vector<script::Step> steps;
    addPageShots(steps);
    int32_t page = 0;
    for (const KindShot& shot : KIND_SHOTS) {
        addKindShots(steps, shot, page);
        page = demo::pageLook(page).nextPage;
    }
    script::Options options;
    options.secondsPerFrame = 0;  // the clock moves only when a step moves it
    const script::Outcome outcome = script::run(std::move(steps), SEED_CLOCK, options);
    if (!outcome.passed) {
        std::fprintf(stderr, "demo-frames: %s\n", outcome.failure.c_str());
        return 1;
    }
    return writeFailed ? 1 : 0;
}
