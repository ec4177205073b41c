// The gallery on the headless backend, driven through its keys and buttons as a person would:
// a chosen kind, direction, easing and duration, paused and stepped to a moment, shows the
// frame that gallery-frames writes for the same transition played by switchScreen, and each
// picture at rest the first or last frame of a transition (all outside the gallery's bands
// and plot). The loop runs once per process, so one case drives it all.

#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "demo/gallery/gallery.h"
#include "kst/engine/engine.h"
#include "platform/headless/headless.h"
#include "portable.h"

namespace {

using Step = std::function<bool()>;  // true when done; runs once a frame after the gallery's update

std::vector<Step> steps;
size_t nextStep = 0;
int32_t frames = 0;

void runStep(float, int32_t, kst::Event&) {
    if (++frames > 5000 || nextStep == steps.size()) {
        kst::quit(-1);
        return;
    }
    if (steps[nextStep]()) ++nextStep;
}

void attachScript() { kst::add(kst::screenAt(gallery::galleryState().screen).onUpdate, runStep); }

kst::Event eventOf(int32_t kind, int32_t field) {
    kst::Event event{};
    event.kind = kind;
    event.scanCode = field;
    return event;
}

kst::Event pointerAt(int32_t x, int32_t y) {
    kst::Event event = eventOf(kst::POINTER_MOVE, x);
    event.y = y;
    return event;
}

// Queues the events; done once the gallery has taken them (one a frame) and drawn the result.
Step events(std::vector<kst::Event> queued) {
    return [queued, waited = -1]() mutable {
        if (waited < 0) {
            for (const kst::Event& event : queued) kst::headless::queueEvent(event);
            waited = 0;
        }
        return kst::headless::queuedEventCount() == 0 && ++waited > 2;
    };
}

Step keys(const std::vector<int32_t>& scanCodes) {
    std::vector<kst::Event> queued;
    for (int32_t code : scanCodes) queued.push_back(eventOf(kst::KEY_DOWN, code));
    return events(queued);
}

Step repeated(int32_t scanCode, int32_t times) { return keys(std::vector<int32_t>(times, scanCode)); }

// Pointer to (x, y), a button down, the pointer to (toX, toY), the button up.
Step click(int32_t x, int32_t y, int32_t toX, int32_t toY) {
    return events({pointerAt(x, y), eventOf(kst::BUTTON_DOWN, kst::BUTTON_LEFT), pointerAt(toX, toY),
                   eventOf(kst::BUTTON_UP, kst::BUTTON_LEFT)});
}

Step waitFrames(int32_t count) {
    return [count, waited = 0]() mutable { return ++waited >= count; };
}

Step act(std::function<void()> action) {
    return [action] {
        action();
        return true;
    };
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

struct Shot {
    std::string name;  // as gallery-frames names it
    std::vector<uint32_t> pixels;
};
std::vector<Shot> shots;

Step capture(std::string name) {
    return act([name] { shots.push_back({name, windowPixels()}); });
}

#ifdef KST_GALLERY_FRAMES
// Pixels (RGB: the PNG has no alpha) that differ outside the overlay.
int32_t differingPixels(const std::vector<uint32_t>& shot, const kst::Image& reference) {
    int32_t differing = 0;
    for (int32_t y = 0; y < gallery::WINDOW_HEIGHT; ++y)
        for (int32_t x = 0; x < gallery::WINDOW_WIDTH; ++x)
            if (!gallery::onOverlay(x, y) &&
                ((shot[static_cast<size_t>(y) * gallery::WINDOW_WIDTH + x] ^ kst::getPixel(reference, {x, y})) &
                 0x00FFFFFF) != 0)
                ++differing;
    return differing;
}
#endif

const kst::Rect& buttonArea(gallery::Field field, int32_t delta) {
    for (int32_t i = 0; i < gallery::buttonCount(); ++i)
        if (gallery::buttons()[i].field == field && gallery::buttons()[i].delta == delta)
            return gallery::buttons()[i].area;
    return gallery::buttons()[0].area;
}

// Without the tools (a sanitizer build) the gallery is driven all the same; only the frames
// are not compared.
TEST(GalleryDrivenByKeys, PausedMomentsMatchTheFrameToolAndPlayingEnds) {
#ifdef KST_GALLERY_FRAMES
    const std::string references = ::testing::TempDir() + "gallery-frames-" + std::to_string(kst_test::processId());
    const std::string tool = std::string(KST_GALLERY_FRAMES) + " --assets " + KST_DEMO_DIR + " " + references + " ";
    ASSERT_EQ(std::system((tool + "fade 0 0 2 0 2").c_str()), 0);  // the two pictures at rest
    ASSERT_EQ(std::system((tool + "dissolve 5 8 2 0.5").c_str()), 0);
    ASSERT_EQ(std::system((tool + "clock-wipe 5 12 2 0.5 0.75").c_str()), 0);
    ASSERT_EQ(std::system((tool + "push 4 14 1 0.75").c_str()), 0);
#endif
    std::filesystem::current_path(KST_DEMO_DIR);

    using namespace kst;
    const gallery::Gallery& state = gallery::galleryState();
    const Rect nextKind = buttonArea(gallery::FIELD_KIND, 1);
    steps = {
        waitFrames(2), capture("fade-0000"),
        // Dissolve (the ninth kind), down-left, out bounce, 2 s; paused at 0 and stepped to 0.5 s.
        repeated(SCAN_W, 8), repeated(SCAN_S, 5), repeated(SCAN_X, 8), keys({SCAN_P}), repeated(SCAN_RIGHT, 16),
        capture("dissolve-0500"),
        // Clock wipe and in-out elastic at the same moment, then a long step on to 0.75 s.
        repeated(SCAN_W, 3), repeated(SCAN_X, 4), capture("clock-wipe-0500"), keys({SCAN_UP}),
        capture("clock-wipe-0750"),
        // Back to the push, the fourth kind; down-right, out back, 1 s.
        repeated(SCAN_Q, 8), keys({SCAN_A}), repeated(SCAN_X, 2), keys({SCAN_MINUS}), capture("push-0750"),
        // Its ">" button: a press released away from it changes nothing, a click on it does.
        click(nextKind.x + 4, nextKind.y + 4, nextKind.x + 100, nextKind.y + 100),
        act([&] { EXPECT_EQ(state.choice.kind, 3); }),
        click(nextKind.x + 4, nextKind.y + 4, nextKind.x + 5, nextKind.y + 5),
        act([&] { EXPECT_EQ(state.choice.kind, 4); }),
        // P plays on; past the end the second picture is at rest.
        keys({SCAN_P}), act([] { headless::setClock(0.5); }), [&] { return !state.running; },
        act([&] { EXPECT_EQ(state.shown, 1); }), waitFrames(2), capture("fade-2000"),
        // A tap on the picture plays as Space does; one that slides onto the plot does not.
        click(320, 240, 560, 380), act([&] { EXPECT_FALSE(state.running); }),
        click(320, 240, 330, 250), act([&] { EXPECT_TRUE(state.running); }),
    };
    add(engineState().onLoopStart, attachScript);
    headless::setSleepScale(0);
    headless::setClock(0);
    gallery::runGallery();
    ASSERT_EQ(nextStep, steps.size()) << "stopped at step " << nextStep << " after " << frames << " frames";

    ASSERT_EQ(shots.size(), 6u);
#ifdef KST_GALLERY_FRAMES
    for (const Shot& shot : shots) {
        Image reference;
        ASSERT_EQ(loadFromFile(reference, (references + "/" + shot.name + ".png").c_str()), -1) << shot.name;
        EXPECT_EQ(differingPixels(shot.pixels, reference), 0) << shot.name;
    }
    std::filesystem::remove_all(references);
#endif
}

// A pad does what the keys do: the shoulders change the kind, Start pauses, the d-pad steps
// through the paused transition, the south button plays.
Step padPress(int32_t button) {
    return [button, waited = -1]() mutable {
        if (waited < 0) {
            kst::headless::setGamepadButton(0, button, true);
            kst::headless::setGamepadButton(0, button, false);
            waited = 0;
        }
        return kst::headless::queuedEventCount() == 0 && ++waited > 2;
    };
}

TEST(GalleryDrivenByAPad, ShouldersStartDpadAndSouthDoWhatTheKeysDo) {
    ASSERT_EQ(chdir(KST_DEMO_DIR), 0);
    using namespace kst;
    const gallery::Gallery& state = gallery::galleryState();
    steps = {
        waitFrames(2), act([] { headless::connectGamepad("Pad"); }), waitFrames(3),
        padPress(GAMEPAD_BUTTON_RIGHT_SHOULDER), padPress(GAMEPAD_BUTTON_RIGHT_SHOULDER),
        padPress(GAMEPAD_BUTTON_LEFT_SHOULDER), act([&] { EXPECT_EQ(state.choice.kind, 1); }),
        padPress(GAMEPAD_BUTTON_START), act([&] { EXPECT_TRUE(state.paused); }),
        padPress(GAMEPAD_BUTTON_DPAD_RIGHT), padPress(GAMEPAD_BUTTON_DPAD_UP),
        act([&] { EXPECT_DOUBLE_EQ(state.pausedTime, 9 / 32.0); }),
        padPress(GAMEPAD_BUTTON_DPAD_LEFT), act([&] { EXPECT_DOUBLE_EQ(state.pausedTime, 8 / 32.0); }),
        padPress(GAMEPAD_BUTTON_START), act([&] { EXPECT_FALSE(state.paused); }),
    };
    add(engineState().onLoopStart, attachScript);
    headless::setSleepScale(0);
    headless::setClock(0);
    gallery::runGallery();
    ASSERT_EQ(nextStep, steps.size()) << "stopped at step " << nextStep << " after " << frames << " frames";
}

}  // namespace
