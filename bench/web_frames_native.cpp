// The native side of bench/web_frames.mjs: the demo's pages on the headless backend, with the
// time one loop iteration takes while a page rests and while a transition plays. The headless
// backend's sleep returns at once and nothing is presented, so this is the engine's own work
// per frame. Writes the figures as JSON for the browser side to print beside its own.
//
//   web_frames_native ASSETS_FOLDER OUTPUT_JSON

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "demo/script/demo_script.h"

namespace {

namespace script = demo::script;
using Clock = std::chrono::steady_clock;

constexpr int32_t SPACE = 57;
constexpr int32_t REST_FRAMES = 400;
constexpr int32_t TRANSITIONS = 4;
constexpr double SECONDS_PER_FRAME = 0.02;  // a 2-second transition takes 100 frames

struct Timing {
    Clock::time_point start;
    int32_t frames = 0;
    double milliseconds = 0;
};

script::Step startTiming(Timing& timing) {
    return script::act([&timing] { timing.start = Clock::now(); });
}

// Counts frames from the step after startTiming until `done` says stop, adding to earlier runs.
template <typename Done>
script::Step timeUntil(Timing& timing, Done done) {
    return script::runUntil("the timed frames are over", [&timing, done] {
        ++timing.frames;
        if (!done()) return false;
        timing.milliseconds += std::chrono::duration<double, std::milli>(Clock::now() - timing.start).count();
        return true;
    }, REST_FRAMES + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: web_frames_native ASSETS_FOLDER OUTPUT_JSON\n");
        return 2;
    }
    Timing rest, transition;
    int32_t restFrames = 0;
    script::Options options;
    options.secondsPerFrame = SECONDS_PER_FRAME;
    std::vector<script::Step> steps = {
        script::waitForPage(0),
        startTiming(rest),
        timeUntil(rest, [&restFrames] { return ++restFrames == REST_FRAMES; }),
    };
    // As many transitions as the browser side plays, drawn at random from a fixed seed.
    for (int32_t page = 1; page <= TRANSITIONS; ++page) {
        steps.push_back(script::pressKey(SPACE));
        steps.push_back(script::runUntil("the transition plays", script::transitionPlaying, 10));
        steps.push_back(startTiming(transition));
        steps.push_back(timeUntil(transition, [] { return !script::transitionPlaying(); }));
        steps.push_back(script::waitForPage(page % 4));
    }
    const script::Outcome outcome = script::run(std::move(steps), 1000.0, options);
    if (!outcome.passed) {
        std::fprintf(stderr, "web_frames_native: %s\n", outcome.failure.c_str());
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) return 1;
    std::fprintf(out, "{\"rest\": {\"workMilliseconds\": %.6f}, \"transition\": {\"workMilliseconds\": %.6f}}\n",
                 rest.milliseconds / rest.frames, transition.milliseconds / transition.frames);
    std::fclose(out);
    std::printf("native: %.4f ms per iteration at rest (%d frames), %.4f ms during transitions (%d frames)\n",
                rest.milliseconds / rest.frames, rest.frames, transition.milliseconds / transition.frames,
                transition.frames);
    return 0;
}
