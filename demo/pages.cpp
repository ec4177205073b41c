// The four pages: what each shows, and how it loads, draws and reacts to keys and the pointer.

#include <cstdio>

#include "demo/demo.h"

#include "kst/filter/filter.h"
#include "kst/font/text.h"
#include "kst/imaging/draw.h"
#include "kst/math/rounding.h"
#include "kst/overlay/frame_overlay.h"

namespace demo {

namespace {

// Ring order: each page's next and previous page.
constexpr PageLook PAGE_LOOKS[PAGE_COUNT] = {
    {"images/background1.png", 0xFF008000, true, "Screen 1/4", 1, 3},   // green
    {"images/background2.png", 0xFFFF7F50, false, "Screen 2/4", 2, 0},  // coral
    {"images/background3.png", 0xFF483D8B, false, "Screen 3/4", 3, 1},  // slate blue
    {"images/background4.png", 0xFFFF8C00, false, "Screen 4/4", 0, 2},  // orange
};

// Centred in `room`, halves to even.
int32_t centred(int32_t room, int32_t size) { return kst::roundToInt32((room - size) / 2.0); }

// Needs the button's height, so createArrowButton must have run before. With a window height of
// 480 and a button height of 65 the result is 207.5, rounded to the even 208.
void placeButton(ArrowButton& button, int32_t x) {
    button.x = x;
    button.y = centred(kst::engineState().windowHeight, button.height);
    kst::setOpacity(button.image, BUTTON_IDLE_OPACITY);
}

bool pointerOver(const ArrowButton& button) {
    const kst::Rect rect{button.x, button.y, button.width, button.height};
    // The alpha limit lets the pointer pass through the transparent parts of the picture, so the
    // rectangle's corners do not react when they are clear.
    return kst::isPointerOver(button.image, rect, 0, BUTTON_HIT_ALPHA) != 0;
}

void showHover(ArrowButton& button, bool hovered) {
    // The flag is -1 or 0, so it is turned into a bool before comparing. Returning here when
    // nothing changed keeps pointer moves within a button from asking for a redraw.
    if ((button.hovered != 0) == hovered) return;
    button.hovered = hovered ? -1 : 0;
    kst::setOpacity(button.image, hovered ? BUTTON_HOVER_OPACITY : BUTTON_IDLE_OPACITY);
    kst::requestRedraw();
}

// At most one button is lit: the next button wins where both would be hit, and a button the
// pointer jumped away from in one move goes dark even when the other one lights up.
void followPointer(DemoScreen& screen) {
    const bool overNext = pointerOver(screen.nextButton);
    const bool overPrevious = !overNext && pointerOver(screen.previousButton);
    showHover(screen.nextButton, overNext);
    showHover(screen.previousButton, overPrevious);
}

void pressButtons(DemoScreen& screen) {
    // Copies both flags, so a press away from the buttons also clears whatever an earlier press
    // left behind.
    screen.previousButton.pressed = screen.previousButton.hovered;
    screen.nextButton.pressed = screen.nextButton.hovered;
}

// Page numbers and engine indices differ, since addScreen hands out the latter; the switch needs
// the engine's.
void goToPage(int32_t page) { goToScreen(demoState().screens[page].index); }

// A click counts only when it is released over the button it started on.
void releaseButtons(int32_t page) {
    DemoScreen& screen = demoState().screens[page];
    // followPointer lights at most one button, so at most one can be pressed and one branch is
    // enough. The flag is cleared before the switch, and a release elsewhere only clears it.
    if (screen.previousButton.pressed) {
        screen.previousButton.pressed = 0;
        if (screen.previousButton.hovered) goToPage(pageLook(page).previousPage);
    } else if (screen.nextButton.pressed) {
        screen.nextButton.pressed = 0;
        if (screen.nextButton.hovered) goToPage(pageLook(page).nextPage);
    }
}

void pressKey(int32_t page, int32_t scanCode) {
    switch (scanCode) {
        case kst::SCAN_ESCAPE: kst::quit(0); break;
        case kst::SCAN_BACKSPACE: goToPage(pageLook(page).previousPage); break;
        case kst::SCAN_SPACE: goToPage(pageLook(page).nextPage); break;
        // The flag is 0 for hidden and -1 for shown, so this flips it.
        case kst::SCAN_F3: kst::showFrameStatistics(kst::frameStatisticsShown() == 0 ? -1 : 0); break;
        case kst::SCAN_F12:  // one line, shown at once even when the output is a pipe
            std::puts(kst::takeTimedScreenshot().c_str());
            std::fflush(stdout);
            break;
        default: break;
    }
}

// A pad moves between the pages as the keys do: the d-pad's or the shoulders' right on, left back.
void pressPadButton(int32_t page, int32_t button) {
    switch (button) {
        case kst::GAMEPAD_BUTTON_DPAD_LEFT:
        case kst::GAMEPAD_BUTTON_LEFT_SHOULDER: goToPage(pageLook(page).previousPage); break;
        case kst::GAMEPAD_BUTTON_DPAD_RIGHT:
        case kst::GAMEPAD_BUTTON_RIGHT_SHOULDER: goToPage(pageLook(page).nextPage); break;
        default: break;
    }
}

// The engine's handlers receive no page number, so each page gets its own instance of these small
// functions with the number fixed at compile time.
template <int32_t Page>
void onEnter() {
    loadScreen(Page);
}

template <int32_t Page>
void onLeave(int32_t, int32_t&) {
    unloadScreen(Page);
}

template <int32_t Page>
void onUpdate(float, int32_t kind, kst::Event& event) {
    updateScreen(Page, kind, event);
}

template <int32_t Page>
void onRender(kst::Image& target) {
    drawScreen(Page, target);
}

template <int32_t Page>
void registerPage() {
    DemoScreen& screen = demoState().screens[Page];
    // The index must be stored here, as goToPage and pageOfScreen both look a page up by it.
    screen.index = kst::addScreen();
    kst::Screen& engineScreen = kst::screenAt(screen.index);
    kst::add(engineScreen.onEnter, onEnter<Page>);
    kst::add(engineScreen.onLeave, onLeave<Page>);
    kst::add(engineScreen.onUpdate, onUpdate<Page>);
    kst::add(engineScreen.onRender, onRender<Page>);
}

// The position in the list is the page number. When PAGE_COUNT grows, an entry has to be added, or
// the new slot would hold a null pointer.
constexpr RegisterScreen PAGE_REGISTRATIONS[PAGE_COUNT] = {registerPage<0>, registerPage<1>, registerPage<2>,
                                                           registerPage<3>};

}  // namespace

// The page is not checked and must lie within 0 to PAGE_COUNT - 1.
const PageLook& pageLook(int32_t page) { return PAGE_LOOKS[page]; }

RegisterScreen registerScreen(int32_t page) { return PAGE_REGISTRATIONS[page]; }

int32_t pageOfScreen(int32_t index) {
    for (int32_t page = 0; page < PAGE_COUNT; ++page)
        if (demoState().screens[page].index == index) return page;
    return -1;
}

void loadScreen(int32_t page) {
    DemoScreen& screen = demoState().screens[page];
    const PageLook& look = pageLook(page);
    // The picture is read from its file on each entry, so the wave below works on fresh pixels and
    // does not add up over visits.
    kst::loadFromFile(screen.background, look.picture);
    if (look.wave) kst::applyFilter(screen.background, kst::FILTER_WAVE);

    createArrowButton(screen.nextButton, look.buttonColour, 0);
    // The x position depends on the width that createArrowButton has just set: in a 640 px window
    // a button 64 px wide starts at 640 - 64 - 50 = 526.
    placeButton(screen.nextButton, kst::engineState().windowWidth - screen.nextButton.width - BUTTON_MARGIN);
    createArrowButton(screen.previousButton, look.buttonColour, -1);
    placeButton(screen.previousButton, BUTTON_MARGIN);
}

// Only the pixels are given up. Positions and flags stay until loadScreen builds the buttons
// again, which also resets hover and press.
void unloadScreen(int32_t page) {
    DemoScreen& screen = demoState().screens[page];
    kst::release(screen.background);
    kst::release(screen.previousButton.image);
    kst::release(screen.nextButton.image);
}

void updateScreen(int32_t page, int32_t kind, const kst::Event& event) {
    DemoScreen& screen = demoState().screens[page];
    switch (kind) {
        case kst::KEY_DOWN: pressKey(page, event.scanCode); break;
        case kst::GAMEPAD_BUTTON_DOWN: pressPadButton(page, event.padButton); break;
        // Clicks rely on the hover found here. A newly entered page has no button lit, so one
        // under a resting pointer reacts only after the pointer moves.
        case kst::POINTER_MOVE: followPointer(screen); break;
        case kst::BUTTON_DOWN: pressButtons(screen); break;
        case kst::BUTTON_UP: releaseButtons(page); break;
        default: break;
    }
}

void drawScreen(int32_t page, kst::Image& target) {
    const Demo& demo = demoState();
    const DemoScreen& screen = demo.screens[page];
    // The background goes first because it fills the window; buttons and caption would vanish
    // beneath it.
    kst::drawOnto(screen.background, target, 0, 0, 0, 0, 0, 0, kst::BLEND_ALPHA);
    for (const ArrowButton* button : {&screen.nextButton, &screen.previousButton})
        kst::drawOnto(button->image, target, button->x, button->y, 0, 0, 0, 0, kst::BLEND_ALPHA);

    const char* caption = pageLook(page).caption;
    // The width is measured at each draw, so the caption stays centred whatever its text or font.
    const int32_t x = centred(kst::engineState().windowWidth, kst::fontTextWidth(demo.captionFont, caption));
    kst::drawFontTextOnImage(demo.captionFont, caption, target, x, CAPTION_Y, kst::BLEND_ALPHA);
}

}  // namespace demo
