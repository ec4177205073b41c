// gallery-frames: plays one transition between the gallery's two pictures the way a game
// switches screens (two screens, each drawing its picture, and switchScreen), on the headless
// backend with a clock this tool sets, and writes the frames at the given moments.
//
//   gallery-frames [--assets DIR] [--gallery] OUTPUT_DIR KIND DIRECTION EASING DURATION SECONDS...
//
// KIND is a name from the gallery's list with dashes for spaces (fade, slide-in, …, dissolve,
// iris, pixelate, clock-wipe); DIRECTION a TransitionDirection id, EASING an Easing id,
// DURATION and each moment in seconds, the moments in increasing order, none after DURATION.
// Writes <KIND>-<milliseconds, four digits>.png for each moment.
//
// With --gallery the gallery program itself runs instead, with that choice made, paused at the
// first moment (rounded to the gallery's time step), and the whole window is written as
// gallery.png: the gallery as a person sees it.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/gallery/gallery.h"
#include "demo/transition_names.h"
#include "kst/transition/kinds/transition.h"
#include "kst/engine/engine.h"
#include "kst/imaging/draw.h"
#include "kst/transition/switching/switching.h"
#include "platform/headless/headless.h"
#include "png_write.h"

namespace {

struct Request {
    std::string outputDir, kindName;
    int32_t kind = -1, direction = 0, easing = 0;
    float duration = 0;
    std::vector<double> moments;
};

Request request;
kst::Image pictures[2];
int32_t screens[2] = {-1, -1};
size_t nextMoment = 0;
int32_t awaited = -1;  // the moment whose values the next render draws
bool writeFailed = false;

// As the gallery draws its pictures: copied whole.
template <int32_t picture>
void drawScreenPicture(kst::Image& target) {
    kst::drawOnto(pictures[picture], target, 0, 0, 0, 0, 0, 0, kst::BLEND_COPY);
}

std::vector<uint32_t> windowPixels() {
    const kst::ImageBuffer* frame = kst::windowFramebuffer();
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < frame->height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(frame->row(y));
        pixels.insert(pixels.end(), row, row + frame->width);
    }
    return pixels;
}

// After the transition screen has drawn: the frame of the awaited moment is written.
void captureFrame(kst::Image& target) {
    if (target.buffer || awaited < 0) return;
    char name[96];
    std::snprintf(name, sizeof name, "/%s-%04d.png", request.kindName.c_str(),
                  static_cast<int>(request.moments[awaited] * 1000 + 0.5));
    std::string error;
    if (!frames::writeRgbPng(request.outputDir + name, windowPixels(), gallery::WINDOW_WIDTH, gallery::WINDOW_HEIGHT,
                             error)) {
        std::fprintf(stderr, "gallery-frames: %s\n", error.c_str());
        writeFailed = true;
    }
    awaited = -1;
    if (nextMoment == request.moments.size()) kst::quit(-1);
}

// Before the tweens advance: the clock is set to the next moment, which the next frame draws.
void advanceClock(float, int32_t, kst::Event&) {
    if (awaited >= 0 || nextMoment == request.moments.size()) return;
    kst::headless::setClock(request.moments[nextMoment]);
    awaited = static_cast<int32_t>(nextMoment++);
}

// The first picture's screen, once current, switches to the second: the transition starts
// at clock 0, so each moment is the clock reading itself.
void switchOnce(float, int32_t, kst::Event&) {
    static bool switched = false;
    if (switched) return;
    switched = true;
    kst::switchScreen(screens[1], request.kind, request.direction, request.easing, request.duration);
}

void start() {
    screens[0] = kst::addScreen();
    screens[1] = kst::addScreen();
    kst::add(kst::screenAt(screens[0]).onRender, drawScreenPicture<0>);
    kst::add(kst::screenAt(screens[1]).onRender, drawScreenPicture<1>);
    const int32_t transitionScreen = kst::engineState().transitionScreen;
    kst::add(kst::screenAt(transitionScreen).onUpdate, advanceClock);
    kst::add(kst::screenAt(transitionScreen).onRender, captureFrame);
    kst::add(kst::screenAt(screens[0]).onUpdate, switchOnce);
    for (int32_t i = 0; i < 2; ++i) kst::loadFromFile(pictures[i], gallery::PICTURE_PATHS[i]);
    kst::switchScreen(screens[0], kst::TRANSITION_NONE, 0, 0, 0);  // runs the frame loop
}

// The kind's place in the gallery's list, or -1.
int32_t kindPosition(const std::string& name) {
    for (int32_t position = 0; position < gallery::kindCount(); ++position)
        if (demo::dashedTransitionName(position) == name) return position;
    return -1;
}

// The gallery's own frame: the choice made through its operations, as its keys make it.
void chooseAndPause() {
    gallery::Gallery& state = gallery::galleryState();
    const auto moveTo = [](gallery::Field field, int32_t& value, int32_t wanted) {
        while (value != wanted) gallery::changeChoice(field, 1);
    };
    moveTo(gallery::FIELD_KIND, state.choice.kind, kindPosition(request.kindName));
    moveTo(gallery::FIELD_DIRECTION, state.choice.direction, request.direction & 7);
    moveTo(gallery::FIELD_EASING, state.choice.easing, request.easing);
    for (int32_t i = 0; i < gallery::DURATION_COUNT; ++i)
        if (gallery::DURATIONS[i] == request.duration) moveTo(gallery::FIELD_DURATION, state.choice.duration, i);
    gallery::togglePause();
    gallery::stepTime(static_cast<int32_t>(request.moments[0] / gallery::TIME_STEP + 0.5));
}

void driveGallery(float, int32_t, kst::Event&) {
    static int32_t frame = 0;
    if (++frame == 1) chooseAndPause();
    if (frame < 3) return;  // the next frame draws the paused moment
    std::string error;
    if (!frames::writeRgbPng(request.outputDir + "/gallery.png", windowPixels(), gallery::WINDOW_WIDTH,
                             gallery::WINDOW_HEIGHT, error)) {
        std::fprintf(stderr, "gallery-frames: %s\n", error.c_str());
        writeFailed = true;
    }
    kst::quit(-1);
}

void attachToGallery() { kst::add(kst::screenAt(gallery::galleryState().screen).onUpdate, driveGallery); }

int usage() {
    std::fprintf(stderr, "usage: gallery-frames [--assets DIR] [--gallery] OUTPUT_DIR KIND DIRECTION EASING DURATION SECONDS...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = ".";
    std::vector<std::string> rest;
    bool galleryShot = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc)
            assets = argv[++i];
        else if (std::strcmp(argv[i], "--gallery") == 0)
            galleryShot = true;
        else
            rest.push_back(argv[i]);
    }
    if (rest.size() < 6) return usage();
    request.kindName = rest[1];
    const int32_t position = kindPosition(rest[1]);
    request.kind = position < 0 ? -1 : gallery::kindAt(position);
    request.direction = std::atoi(rest[2].c_str());
    request.easing = std::atoi(rest[3].c_str());
    request.duration = std::strtof(rest[4].c_str(), nullptr);
    for (size_t i = 5; i < rest.size(); ++i) request.moments.push_back(std::strtod(rest[i].c_str(), nullptr));
    if (request.kind < 0) {
        std::fprintf(stderr, "gallery-frames: no kind named %s\n", rest[1].c_str());
        return 2;
    }
    std::error_code failure;
    std::filesystem::create_directories(rest[0], failure);
    request.outputDir = std::filesystem::absolute(rest[0]).string();
    if (chdir(assets.c_str()) != 0) {
        std::fprintf(stderr, "gallery-frames: cannot enter %s\n", assets.c_str());
        return 1;
    }
    kst::headless::setSleepScale(0);  // the clock moves only when this tool sets it
    kst::headless::setClock(0);
    if (galleryShot) {
        kst::add(kst::engineState().onLoopStart, attachToGallery);
        gallery::runGallery();
        return writeFailed ? 1 : 0;
    }
    kst::add(kst::engineState().onStart, start);
    kst::startEngine(gallery::WINDOW_WIDTH, gallery::WINDOW_HEIGHT, 0, kst::WINDOW_NO_FULL_SCREEN_TOGGLE);
    if (awaited >= 0 || nextMoment < request.moments.size()) {
        std::fprintf(stderr, "gallery-frames: the transition ended before every moment was drawn\n");
        return 1;
    }
    return writeFailed ? 1 : 0;
}
