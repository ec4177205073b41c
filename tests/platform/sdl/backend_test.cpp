// The SDL backend without a display: SDL's offscreen video driver stands in for a screen,
// and events pushed into SDL's queue come out of pollEvent as engine records.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_state.h"
#include "portable.h"

namespace {

class SdlBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        kst_test::setEnvironment("SDL_VIDEODRIVER", "offscreen");
        kst_test::setEnvironment("SDL_FRAMEBUFFER_ACCELERATION", "0");
        kst::openWindow(640, 480, 32, 1, 4, 0);
    }
    void SetUp() override {
        ASSERT_NE(kst::windowFramebuffer(), nullptr);
        kst::Event drained{};
        while (kst::pollEvent(drained)) {
        }
    }

    // The scancode decides the engine's scan code, while sym and mod decide the character. A
    // non-zero repeat on a key-down event is what turns it into KEY_REPEAT.
    static void pushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }

    // pollEvent returns -1 when it delivers a record and 0 when there is none. On an empty queue
    // this records a failure and returns a zeroed event, so the test continues.
    static kst::Event next() {
        kst::Event event{};
        EXPECT_EQ(kst::pollEvent(event), -1);
        return event;
    }
};

TEST_F(SdlBackendTest, WindowFramebufferIsThirtyTwoBit) {
    const kst::ImageBuffer* framebuffer = kst::windowFramebuffer();
    EXPECT_EQ(framebuffer->width, 640);
    EXPECT_EQ(framebuffer->height, 480);
    EXPECT_EQ(framebuffer->bytesPerPixel, 4);
    // The pitch may be larger than 2560 bytes, as rows may be padded; pixel access therefore has
    // to go through the row start and not assume packed rows.
    EXPECT_GE(framebuffer->pitch, 640 * 4);
    kst::lockPage();
    kst::unlockPage(-1, -1);  // presents through the streaming texture
}

TEST_F(SdlBackendTest, KeysArriveWithSetOneCodesAndCharacters) {
    struct KeyCase {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        Uint16 mod;
        int32_t scanCode;
        int32_t character;
        int32_t extended = 0;
    };
    const KeyCase cases[] = {
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 1, 27},       {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 14, 8},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, 0, 57, ' '},       {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 28, '\r'},
        {SDL_SCANCODE_A, SDLK_a, 0, 30, 'a'},               {SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, 30, 'A'},
        {SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, 30, 'A'},       {SDL_SCANCODE_1, SDLK_1, KMOD_RSHIFT, 2, '!'},
        {SDL_SCANCODE_F1, SDLK_F1, 0, 59, 0},               {SDL_SCANCODE_F12, SDLK_F12, 0, 88, 0},
        {SDL_SCANCODE_UP, SDLK_UP, 0, 72, 0, -1},           {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 75, 0, -1},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, 77, 0, -1},     {SDL_SCANCODE_DOWN, SDLK_DOWN, 0, 80, 0, -1},
        {SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_SHIFT, 53, '?'},
        // Twins: the same code, told apart by the prefix flag.
        {SDL_SCANCODE_KP_8, SDLK_KP_8, 0, 72, 0, 0},        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 28, '\r', -1},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0, 29, 0, 0},      {SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0, 29, 0, -1},
        {SDL_SCANCODE_LALT, SDLK_LALT, 0, 56, 0, 0},        {SDL_SCANCODE_RALT, SDLK_RALT, 0, 56, 0, -1},
        {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 0, 53, 0, -1},
    };
    for (const KeyCase& c : cases) {
        pushKey(SDL_KEYDOWN, c.scancode, c.sym, 0, c.mod);
        const kst::Event event = next();
        EXPECT_EQ(event.kind, kst::KEY_DOWN);
        EXPECT_EQ(event.scanCode, c.scanCode) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(event.character, c.character) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(event.extended, c.extended) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(event.deltaY, 0);
    }
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE, SDLK_SPACE, 1);
    pushKey(SDL_KEYUP, SDL_SCANCODE_SPACE, SDLK_SPACE);
    EXPECT_EQ(next().kind, kst::KEY_REPEAT);
    EXPECT_EQ(next().kind, kst::KEY_UP);
}

TEST_F(SdlBackendTest, MainKeyBlockHasDistinctCodes) {
    // Every key of the main block and the function row has a code of its own.
    std::set<int32_t> seen;
    int32_t mapped = 0;
    // SDL numbers these keys consecutively, from 4 for A to 69 for F12. That is 66 values, and
    // leaving out NONUSHASH gives the 65 counted below.
    for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_F12; ++sc) {
        if (sc == SDL_SCANCODE_NONUSHASH) continue;  // not on the standard 102-key board
        const int32_t code = kst::sdl::setOneScanCode(static_cast<SDL_Scancode>(sc));
        EXPECT_NE(code, 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
        // insert reports false for a value already in the set, so two keys sharing a code fail
        // here with the second key's name.
        EXPECT_TRUE(seen.insert(code).second) << SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
        ++mapped;
    }
    EXPECT_EQ(mapped, 65);  // letters, digits, punctuation, the editing keys and F1…F12
    EXPECT_EQ(kst::sdl::setOneScanCode(SDL_SCANCODE_UNKNOWN), 0);
}

TEST_F(SdlBackendTest, PointerButtonsWheelAndWindowEvents) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 120;
    e.motion.y = 45;
    e.motion.xrel = 3;
    e.motion.yrel = -2;
    SDL_PushEvent(&e);
    kst::Event event = next();
    EXPECT_EQ(event.kind, kst::POINTER_MOVE);
    EXPECT_EQ(event.x, 120);
    EXPECT_EQ(event.y, 45);
    EXPECT_EQ(event.deltaX, 3);
    EXPECT_EQ(event.deltaY, -2);

    const std::pair<Uint8, int32_t> buttons[] = {{SDL_BUTTON_LEFT, 1}, {SDL_BUTTON_RIGHT, 2}, {SDL_BUTTON_MIDDLE, 4},
                                                 {SDL_BUTTON_X1, 8},   {SDL_BUTTON_X2, 16}};
    for (auto [sdlButton, button] : buttons) {
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = sdlButton;
        e.button.clicks = 1;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
        event = next();
        EXPECT_EQ(event.kind, kst::BUTTON_DOWN);
        EXPECT_EQ(event.button, button);
        event = next();
        EXPECT_EQ(event.kind, kst::BUTTON_UP);
        EXPECT_EQ(event.button, button);
    }
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.clicks = 2;
    SDL_PushEvent(&e);
    EXPECT_EQ(next().kind, kst::BUTTON_DOWN);
    event = next();
    EXPECT_EQ(event.kind, kst::DOUBLE_CLICK);
    EXPECT_EQ(event.button, 1);

    // Wheels are running totals that move one step per notch; the steps of one wheel that
    // wait together in the queue are one event with the newest total.
    struct WheelCase {
        int x, y;
        int32_t kind, total;
    };
    const WheelCase notches[] = {{0, 2, kst::WHEEL, 2}, {0, -3, kst::WHEEL, -1}, {1, 0, kst::HORIZONTAL_WHEEL, 1}};
    for (const WheelCase& c : notches) {
        e = {};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = c.x;
        e.wheel.y = c.y;
        SDL_PushEvent(&e);
        event = next();
        EXPECT_EQ(event.kind, c.kind);
        EXPECT_EQ(event.wheel, c.total);
        EXPECT_EQ(kst::pollEvent(event), 0) << "one event for all the notches";
    }

    const std::pair<Uint8, int32_t> windowEvents[] = {{SDL_WINDOWEVENT_LEAVE, kst::POINTER_LEAVE},
                                                      {SDL_WINDOWEVENT_FOCUS_GAINED, kst::FOCUS_GAINED},
                                                      {SDL_WINDOWEVENT_FOCUS_LOST, kst::FOCUS_LOST},
                                                      {SDL_WINDOWEVENT_ENTER, kst::POINTER_ENTER}};
    for (auto [sdlEvent, kind] : windowEvents) {
        e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = sdlEvent;
        SDL_PushEvent(&e);
        EXPECT_EQ(next().kind, kind);
    }
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_EQ(next().kind, kst::CLOSE_REQUEST);
    EXPECT_EQ(kst::pollEvent(event), 0);
}

void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y, Uint32 timestamp = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.timestamp = timestamp;
    SDL_PushEvent(&e);
}

// A finger is the pointer as on the web page: it lands (a move there and a left press),
// moves, lifts (the release and a move far away), and never enters as a mouse does; a second
// finger meanwhile is not heard, and a mouse over the window leaves it first.
TEST_F(SdlBackendTest, AFingerIsThePointerWithoutEnteringTheWindow) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_ENTER;
    SDL_PushEvent(&e);
    EXPECT_EQ(next().kind, kst::POINTER_ENTER);
    pushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f, 1000);
    pushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f, 1001);  // a second finger: not heard
    pushFinger(SDL_FINGERMOTION, 8, 0.8f, 0.8f, 1002);
    pushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f, 1003);
    pushFinger(SDL_FINGERUP, 8, 0.8f, 0.8f, 1004);
    pushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f, 1005);
    struct Expected {
        int32_t kind, x, y;
    };
    auto expectEvents = [](std::initializer_list<Expected> expected) {
        for (const Expected& want : expected) {
            const kst::Event event = next();
            EXPECT_EQ(event.kind, want.kind);
            if (want.kind == kst::POINTER_MOVE) {
                EXPECT_EQ(event.x, want.x);
                EXPECT_EQ(event.y, want.y);
            }
        }
        kst::Event rest{};
        EXPECT_EQ(kst::pollEvent(rest), 0);
    };
    expectEvents({{kst::POINTER_LEAVE, 0, 0}, {kst::POINTER_MOVE, 160, 240}, {kst::BUTTON_DOWN, 0, 0},
                  {kst::POINTER_MOVE, 320, 240}, {kst::BUTTON_UP, 0, 0}, {kst::POINTER_MOVE, -4096, -4096}});
    // A second tap where the first landed, soon after: a double one.
    pushFinger(SDL_FINGERDOWN, 9, 0.25f, 0.5f, 1200);
    pushFinger(SDL_FINGERUP, 9, 0.25f, 0.5f, 1250);
    expectEvents({{kst::POINTER_MOVE, 160, 240}, {kst::BUTTON_DOWN, 0, 0}, {kst::DOUBLE_CLICK, 0, 0},
                  {kst::BUTTON_UP, 0, 0}, {kst::POINTER_MOVE, -4096, -4096}});
}

// 200 moves waiting together are one move to the last position, the way travelled summed.
TEST_F(SdlBackendTest, MovesWaitingTogetherAreOneMove) {
    for (int i = 0; i < 200; ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = i + 1;
        e.motion.xrel = 1;
        SDL_PushEvent(&e);
    }
    kst::Event event = next();
    EXPECT_EQ(event.kind, kst::POINTER_MOVE);
    EXPECT_EQ(event.x, 200);
    EXPECT_EQ(event.deltaX, 200);
    EXPECT_EQ(kst::pollEvent(event), 0);
}

// A ring full of keys keeps the newest 127; no motion is there to give way.
TEST_F(SdlBackendTest, QueueOfKeysKeepsTheNewest127) {
    for (int i = 0; i < 200; ++i)
        pushKey(i % 2 ? SDL_KEYUP : SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, 0, i % 2 ? 0 : KMOD_SHIFT);
    int32_t count = 0;
    kst::Event event{};
    int32_t firstKind = 0;
    while (kst::pollEvent(event)) {
        if (count == 0) firstKind = event.kind;
        ++count;
    }
    EXPECT_EQ(count, 127);
    EXPECT_EQ(firstKind, kst::KEY_UP) << "event 73 of 200, a release, is the oldest kept";
    EXPECT_EQ(event.kind, kst::KEY_UP);
}

// A frame identical to the one on screen is not uploaded and presented again, unless the
// window system lost the shown frame (exposed, restored, resized).
TEST_F(SdlBackendTest, IdenticalFramesAreShownOnceUntilTheWindowAsksAgain) {
    kst::ImageBuffer* framebuffer = kst::windowFramebuffer();
    // A reference, not a copy, so that each comparison below reads the current count.
    const int32_t& presented = kst::sdl::state().presentedFrames;
    auto showFrame = [] {
        kst::lockPage();
        kst::unlockPage(-1, -1);
    };
    // Earlier tests may have left any frame on screen. Showing the present pixels once first gives
    // a known baseline for the count.
    showFrame();
    const int32_t before = presented;
    showFrame();
    showFrame();
    EXPECT_EQ(presented, before) << "an unchanged frame was presented";

    // Flipping the bits guarantees a change whatever the pixel held. Using the last pixel of the
    // last row catches a comparison that stops before the end of the frame.
    reinterpret_cast<uint32_t*>(framebuffer->row(479))[639] ^= 0x00FFFFFF;  // the last pixel
    showFrame();
    EXPECT_EQ(presented, before + 1);
    showFrame();
    EXPECT_EQ(presented, before + 1);

    int32_t expected = before + 1;
    // The pixels stay the same throughout this loop, so a further present can come only from the
    // event. Each event must cause exactly one, and the second showFrame checks that the request
    // doesn't linger.
    for (Uint8 lost : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED,
                       SDL_WINDOWEVENT_SHOWN}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(kst::sdl::state().window);
        e.window.event = lost;
        SDL_PushEvent(&e);
        kst::Event drained{};
        // The backend sees the pushed event only while polling, so the queue must be drained
        // before the frame is shown.
        while (kst::pollEvent(drained)) {
        }
        showFrame();
        EXPECT_EQ(presented, ++expected) << "window event " << int{lost};
        showFrame();
        EXPECT_EQ(presented, expected);
    }
    // A renderer that lost its targets or its device shows nothing of the frame any more.
    for (Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SDL_Event e{};
        e.type = reset;
        SDL_PushEvent(&e);
        kst::Event drained{};
        while (kst::pollEvent(drained)) {
        }
        showFrame();
        EXPECT_EQ(presented, ++expected) << "render event " << reset;
        showFrame();
        EXPECT_EQ(presented, expected);
    }
}

// The window can be resized and maximised, but a program that forbids full screen (the suite's
// window has flag 4) is taken out of it when the window system puts it there.
TEST_F(SdlBackendTest, ForbiddenFullScreenIsLeftWhenTheWindowSystemEntersIt) {
    SDL_Window* window = kst::sdl::state().window;
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Fatal, because without full screen the final check would pass without testing anything. The
    // desktop mode's flag includes the SDL_WINDOW_FULLSCREEN bit, so this test covers it.
    ASSERT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) << "the offscreen driver kept the window";
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    // Pushed by hand so that the backend, on the next poll, looks at the window's state and leaves
    // full screen.
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&e);
    kst::Event drained{};
    while (kst::pollEvent(drained)) {
    }
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    // Restores the shared window to one window pixel per framebuffer pixel, which later tests
    // expect.
    SDL_SetWindowSize(window, 640, 480);
    kst::sdl::fitFrameToWindow();
}

// In a window enlarged to 2× (and then made wider, with black bars at the sides), pointer
// positions come back as the framebuffer pixels under them.
TEST_F(SdlBackendTest, PointerPositionsInAScaledWindowAreFramebufferPixels) {
    // The window position is what SDL reports; x, y and the deltas are the expected values in
    // framebuffer pixels.
    struct Case {
        int windowWidth, windowHeight;
        int32_t windowX, windowY, x, y, deltaX, deltaY;
    };
    // At 1400 by 960 the frame is shown at 1280 by 960, so each side bar is (1400 - 1280) / 2 = 60
    // wide. Window x 60 is then pixel 0 and x 59 is -1. The 640 by 480 case must stay last, since
    // it returns the shared window to its normal size.
    const Case cases[] = {
        {1280, 960, 1001, 500, 500, 250, 1, 0},  // moved from (999, 500): pixel 499 to 500
        {1280, 960, 1, 1, 0, 0, 0, 0},
        {1400, 960, 60, 959, 0, 479, 0, 0},       // the frame starts 60 px in
        {1400, 960, 59, 0, -1, 0, 0, 0},          // on the bar left of it
        {640, 480, 120, 45, 120, 45, 2, 1},
    };
    SDL_Window* window = kst::sdl::state().window;
    for (const Case& c : cases) {
        SDL_SetWindowSize(window, c.windowWidth, c.windowHeight);
        // Recomputes the frame's place at once, so the mapping doesn't depend on a resize event
        // having been polled.
        kst::sdl::fitFrameToWindow();
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = c.windowX;
        e.motion.y = c.windowY;
        // Integer division gives the frame's scale: 2 for widths 1280 and 1400, 1 for 640. Both
        // axes share that scale, so the width serves for yrel too.
        e.motion.xrel = c.deltaX * (c.windowWidth / 640);
        e.motion.yrel = c.deltaY * (c.windowWidth / 640);
        SDL_PushEvent(&e);
        const kst::Event event = next();
        EXPECT_EQ(event.x, c.x) << c.windowWidth << " at " << c.windowX;
        EXPECT_EQ(event.y, c.y) << c.windowWidth << " at " << c.windowX;
        EXPECT_EQ(event.deltaX, c.deltaX) << c.windowWidth << " at " << c.windowX;
        EXPECT_EQ(event.deltaY, c.deltaY) << c.windowWidth << " at " << c.windowX;
        int32_t windowX = 0, windowY = 0, x = 0, y = 0;
        // A framebuffer pixel sent to the window and back must come out unchanged, even the -1 on
        // the bar. The window position itself may differ from the case's, as pixel 500 at 2×
        // covers both 1000 and 1001.
        kst::sdl::framebufferToWindow(c.x, c.y, windowX, windowY);
        kst::sdl::windowToFramebuffer(windowX, windowY, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    kst::Event drained{};
    while (kst::pollEvent(drained)) {
    }
}

// The named codes a game compares with are the codes the keys arrive with.
TEST(ScanCodeNames, EachNameIsTheCodeItsKeyArrivesWith) {
    using namespace kst;
    // Some keys share a name on purpose: Return and keypad Enter, the two Ctrl keys and the two
    // Alt keys. The two Shift keys stay distinct.
    const std::pair<SDL_Scancode, int32_t> named[] = {
        {SDL_SCANCODE_ESCAPE, SCAN_ESCAPE}, {SDL_SCANCODE_BACKSPACE, SCAN_BACKSPACE}, {SDL_SCANCODE_SPACE, SCAN_SPACE},
        {SDL_SCANCODE_TAB, SCAN_TAB}, {SDL_SCANCODE_RETURN, SCAN_ENTER}, {SDL_SCANCODE_KP_ENTER, SCAN_ENTER},
        {SDL_SCANCODE_UP, SCAN_UP}, {SDL_SCANCODE_DOWN, SCAN_DOWN}, {SDL_SCANCODE_LEFT, SCAN_LEFT},
        {SDL_SCANCODE_RIGHT, SCAN_RIGHT}, {SDL_SCANCODE_HOME, SCAN_HOME}, {SDL_SCANCODE_END, SCAN_END},
        {SDL_SCANCODE_PAGEUP, SCAN_PAGE_UP}, {SDL_SCANCODE_PAGEDOWN, SCAN_PAGE_DOWN},
        {SDL_SCANCODE_INSERT, SCAN_INSERT}, {SDL_SCANCODE_DELETE, SCAN_DELETE},
        {SDL_SCANCODE_LSHIFT, SCAN_LEFT_SHIFT}, {SDL_SCANCODE_RSHIFT, SCAN_RIGHT_SHIFT},
        {SDL_SCANCODE_LCTRL, SCAN_CONTROL}, {SDL_SCANCODE_RCTRL, SCAN_CONTROL}, {SDL_SCANCODE_LALT, SCAN_ALT},
        {SDL_SCANCODE_RALT, SCAN_ALT}, {SDL_SCANCODE_CAPSLOCK, SCAN_CAPS_LOCK},
        {SDL_SCANCODE_MINUS, SCAN_MINUS}, {SDL_SCANCODE_EQUALS, SCAN_EQUALS},
        {SDL_SCANCODE_LEFTBRACKET, SCAN_LEFT_BRACKET}, {SDL_SCANCODE_RIGHTBRACKET, SCAN_RIGHT_BRACKET},
        {SDL_SCANCODE_SEMICOLON, SCAN_SEMICOLON}, {SDL_SCANCODE_APOSTROPHE, SCAN_APOSTROPHE},
        {SDL_SCANCODE_GRAVE, SCAN_GRAVE}, {SDL_SCANCODE_BACKSLASH, SCAN_BACKSLASH}, {SDL_SCANCODE_COMMA, SCAN_COMMA},
        {SDL_SCANCODE_PERIOD, SCAN_PERIOD}, {SDL_SCANCODE_SLASH, SCAN_SLASH},
    };
    for (auto [sdl, code] : named) EXPECT_EQ(kst::sdl::setOneScanCode(sdl), code) << SDL_GetScancodeName(sdl);

    const int32_t letters[] = {SCAN_A, SCAN_B, SCAN_C, SCAN_D, SCAN_E, SCAN_F, SCAN_G, SCAN_H, SCAN_I,
                               SCAN_J, SCAN_K, SCAN_L, SCAN_M, SCAN_N, SCAN_O, SCAN_P, SCAN_Q, SCAN_R,
                               SCAN_S, SCAN_T, SCAN_U, SCAN_V, SCAN_W, SCAN_X, SCAN_Y, SCAN_Z};
    // SDL's letters run consecutively from A to Z, but the engine's codes don't follow the
    // alphabet, so they are listed one by one.
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(kst::sdl::setOneScanCode(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)), letters[i]) << char('A' + i);
    // SDL numbers the digits 1…9, 0, as the keyboard's top row runs.
    const int32_t digits[] = {SCAN_1, SCAN_2, SCAN_3, SCAN_4, SCAN_5, SCAN_6, SCAN_7, SCAN_8, SCAN_9, SCAN_0};
    // A failure prints the index and not the digit: 0 means the 1 key and 9 means the 0 key.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(kst::sdl::setOneScanCode(static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i)), digits[i]) << i;
    // The engine's codes are not one run either: F1 is 59 but F12 is 88, not 70.
    const int32_t functions[] = {SCAN_F1, SCAN_F2, SCAN_F3, SCAN_F4,  SCAN_F5,  SCAN_F6,
                                 SCAN_F7, SCAN_F8, SCAN_F9, SCAN_F10, SCAN_F11, SCAN_F12};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(kst::sdl::setOneScanCode(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i)), functions[i]) << "F" << i + 1;
}

TEST_F(SdlBackendTest, TitleIsCutAt127Characters) {
    // Longer than the limit, so the title must be cut and keep its first 127 characters.
    const std::string longTitle(200, 'k');
    kst::setWindowTitle(longTitle.c_str());
    SDL_Window* window = kst::sdl::state().window;
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window)), longTitle.substr(0, 127));
}

// A width whose row of pixels overflows 32 bits is refused with its reason, before SDL is
// asked for a window; the window opens again at a sane size.
// Outside the fixture, so no window is reopened afterwards: the refusal comes before SDL is
// asked for anything, while a window closed and opened again leaves the GL driver's
// allocations behind for the leak check.
TEST(SdlWindowRefusalTest, WindowTooWideForARowFailsWithItsReason) {
    kst_test::setEnvironment("SDL_VIDEODRIVER", "offscreen");
    kst::closeWindow();
    testing::internal::CaptureStderr();
    kst::openWindow(600000000, 480, 32, 1, 4, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(kst::windowFramebuffer(), nullptr);
    EXPECT_EQ(kst::sdl::state().window, nullptr);
    EXPECT_NE(said.find("the width 600000000 is too wide for a row of pixels"), std::string::npos) << said;
}

}  // namespace
