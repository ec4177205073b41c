// The arrow buttons: a grey disc tinted in the page's colour with an arrow drawn on it.

#include "demo/demo.h"

#include "kst/filter/filter.h"
#include "kst/color/color.h"
#include "kst/imaging/draw.h"

namespace demo {

namespace {

constexpr const char* BUTTON_PICTURE = "images/button.png";
constexpr const char* ARROW_PICTURE = "images/arrow.png";
constexpr int32_t BUTTON_BRIGHTENING = 30;
// The grey disc is tinted by adding (page colour − 128) to each channel, so mid-grey parts
// come out near the page colour; channels of the offset may be negative.
constexpr int32_t TINT_BASE = 128;

kst::Color tintOf(uint32_t colour) {
    kst::Color tint(0, 0, 0, 255);
    kst::setPacked(tint, colour);
    kst::setRed(tint, kst::red(tint) - TINT_BASE);
    kst::setGreen(tint, kst::green(tint) - TINT_BASE);
    kst::setBlue(tint, kst::blue(tint) - TINT_BASE);
    return tint;
}

}  // namespace

void createArrowButton(ArrowButton& button, uint32_t colour, int32_t flipped) {
    kst::loadFromFile(button.image, BUTTON_PICTURE);
    kst::Image arrow;
    kst::loadFromFile(arrow, ARROW_PICTURE);

    const kst::Color tint = tintOf(colour);
    const int32_t brightening = BUTTON_BRIGHTENING;
    kst::applyFilter(button.image, kst::FILTER_GRAYSCALE);
    kst::applyFilter(button.image, kst::FILTER_BRIGHTNESS, &brightening);
    kst::applyFilter(button.image, kst::FILTER_COLORIZE, &tint);
    if (flipped) {
        const int32_t mirror = kst::FLIP_HORIZONTAL;
        kst::applyFilter(arrow, kst::FILTER_FLIP, &mirror);
    }
    // An image without pixels stands for the window as a drawing target: without a button
    // picture the arrow would land on the window, so it is drawn only onto a loaded one.
    if (button.image.buffer) kst::drawOnto(arrow, button.image, 0, 0, 0, 0, 0, 0, kst::BLEND_NORMAL);

    // A picture that did not load keeps the size of an earlier one; such a button has none.
    button.width = button.image.buffer ? button.image.width : 0;
    button.height = button.image.buffer ? button.image.height : 0;
    kst::makeAlphaCopy(button.image);
    kst::release(arrow);
    button.hovered = 0;
    button.pressed = 0;
}

}  // namespace demo
