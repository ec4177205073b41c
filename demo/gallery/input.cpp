// Keys and the small buttons.

#include <cstdio>

#include "demo/gallery/gallery.h"
#include "kst/engine/engine.h"
#include "kst/overlay/frame_overlay.h"

namespace gallery {

namespace {

struct KeyChoice {
    int32_t scanCode;
    Field field;
    int32_t delta;
};

constexpr KeyChoice CHOICE_KEYS[] = {
    {kst::SCAN_Q, FIELD_KIND, -1},       {kst::SCAN_W, FIELD_KIND, 1},          {kst::SCAN_A, FIELD_DIRECTION, -1},
    {kst::SCAN_S, FIELD_DIRECTION, 1},   {kst::SCAN_Z, FIELD_EASING, -1},       {kst::SCAN_X, FIELD_EASING, 1},
    {kst::SCAN_MINUS, FIELD_DURATION, -1}, {kst::SCAN_EQUALS, FIELD_DURATION, 1},
};

void pressKey(int32_t scanCode) {
    switch (scanCode) {
        case kst::SCAN_ESCAPE: kst::quit(0); return;
        case kst::SCAN_SPACE: play(); return;
        case kst::SCAN_P: togglePause(); return;
        // The flag is 0 for hidden and -1 for shown, so this flips it.
        case kst::SCAN_F3: kst::showFrameStatistics(kst::frameStatisticsShown() == 0 ? -1 : 0); return;
        // The four arrow keys have an effect only while paused; stepTime ignores them otherwise.
        case kst::SCAN_LEFT: stepTime(-1); return;
        case kst::SCAN_RIGHT: stepTime(1); return;
        case kst::SCAN_DOWN: stepTime(-LONG_STEP); return;
        case kst::SCAN_UP: stepTime(LONG_STEP); return;
        case kst::SCAN_F12:  // one line, shown at once even when the output is a pipe
            std::puts(kst::takeTimedScreenshot().c_str());
            std::fflush(stdout);
            return;
        default: break;
    }
    // Only keys not handled above get here. The loop does not stop at a match, so a scan code
    // should appear once in the table.
    for (const KeyChoice& key : CHOICE_KEYS)
        if (key.scanCode == scanCode) changeChoice(key.field, key.delta);
}

// A pad does what the keys do: the d-pad is the arrow keys, the shoulders the kind back and on
// (Q / W), the south button plays (Space) and Start pauses (P).
void pressPadButton(int32_t button) {
    switch (button) {
        case kst::GAMEPAD_BUTTON_DPAD_LEFT: pressKey(kst::SCAN_LEFT); return;
        case kst::GAMEPAD_BUTTON_DPAD_RIGHT: pressKey(kst::SCAN_RIGHT); return;
        case kst::GAMEPAD_BUTTON_DPAD_DOWN: pressKey(kst::SCAN_DOWN); return;
        case kst::GAMEPAD_BUTTON_DPAD_UP: pressKey(kst::SCAN_UP); return;
        case kst::GAMEPAD_BUTTON_LEFT_SHOULDER: pressKey(kst::SCAN_Q); return;
        case kst::GAMEPAD_BUTTON_RIGHT_SHOULDER: pressKey(kst::SCAN_W); return;
        case kst::GAMEPAD_BUTTON_SOUTH: pressKey(kst::SCAN_SPACE); return;
        case kst::GAMEPAD_BUTTON_START: pressKey(kst::SCAN_P); return;
        default: return;
    }
}

// Tests the position stored by the last pointer move, not one from the button event. The starting
// position of -1, -1 lies outside all the buttons.
int32_t buttonUnderPointer() {
    const Gallery& state = galleryState();
    for (int32_t i = 0; i < buttonCount(); ++i)
        if (kst::contains(buttons()[i].area, state.pointerX, state.pointerY)) return i;
    return -1;
}

// The right and bottom edges are exclusive: x 639 is on the picture, 640 is not.
bool onPicture() {
    const Gallery& state = galleryState();
    return state.pointerX >= 0 && state.pointerX < WINDOW_WIDTH && state.pointerY >= 0 &&
           state.pointerY < WINDOW_HEIGHT && !onOverlay(state.pointerX, state.pointerY);
}

}  // namespace

void handleInput(int32_t kind, const kst::Event& event) {
    Gallery& state = galleryState();
    switch (kind) {
        case kst::KEY_DOWN: pressKey(event.scanCode); break;
        case kst::GAMEPAD_BUTTON_DOWN: pressPadButton(event.padButton); break;
        case kst::POINTER_MOVE:
            state.pointerX = event.x;
            state.pointerY = event.y;
            break;
        case kst::BUTTON_DOWN:
            // Both are set on each press, so a press on empty overlay leaves -1 and false.
            // drawChoice also uses pressedButton to show the held button.
            state.pressedButton = buttonUnderPointer();
            state.pressedPicture = onPicture();
            break;
        case kst::BUTTON_UP: {
            // The press is copied and cleared before anything acts on it, so a release uses it up
            // wherever it happens.
            const int32_t pressed = state.pressedButton;
            const bool pictureTapped = state.pressedPicture && onPicture();
            state.pressedButton = -1;
            state.pressedPicture = false;
            // The check for a negative index matters: a press and a release both off the buttons
            // give -1 twice, which would compare equal and index before the table.
            if (pressed >= 0 && pressed == buttonUnderPointer()) changeChoice(buttons()[pressed].field, buttons()[pressed].delta);
            // The buttons lie inside the top band, which onPicture excludes, so one click cannot
            // both change a field and play.
            if (pictureTapped) play();
            break;
        }
        default: break;
    }
}

}  // namespace gallery
