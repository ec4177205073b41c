// Feeds arbitrary bytes as text to measuring, wrapping and drawing together, with the built-in
// font: the first two bytes choose the box's width and alignment, the rest is the text (any
// bytes, so every kind of malformed UTF-8). Measuring and drawing a box must agree on its
// lines, and a clipped box must leave every pixel outside it alone.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kst/font/default_font.h"
#include "kst/font/text.h"
#include "platform/platform.h"

namespace {

constexpr int32_t SIZE = 96;
constexpr uint32_t BACKGROUND = 0xFF000000;

kst::Image& target() {
    static kst::Image image = [] {
        kst::openWindow(SIZE, SIZE, 32, 1, 0, 0);
        return kst::Image(SIZE, SIZE, BACKGROUND, 32);
    }();
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    kst::Image& image = target();
    const kst::BitmapFont& font = kst::defaultFont();
    // Widths from -8 to 247 columns (the box is a Rect: width + 1 columns), every alignment.
    const kst::Rect box{10, 12, static_cast<int32_t>(data[0]) - 9, 60};
    const int32_t alignment = data[1] & 7;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);  // ends at its first zero byte

    kst::fontTextWidth(font, text.c_str());
    kst::fontTextWidthLatin1(font, text.c_str());
    kst::fontTextHeight(font, text.c_str());
    const kst::TextBoxSize measured = kst::measureTextBox(font, text.c_str(), box);
    kst::create(image, SIZE, SIZE, BACKGROUND, 32);
    const kst::TextBoxSize drawn = kst::drawTextBox(font, text.c_str(), image, box, alignment | kst::TEXT_CLIP, 0xFFFFFFFF);
    if (measured.lineCount != drawn.lineCount || measured.height != drawn.height || measured.width != drawn.width)
        std::abort();
    for (int32_t y = 0; y < SIZE; ++y)
        for (int32_t x = 0; x < SIZE; ++x) {
            const bool inside = x >= box.x && x <= box.x + box.width && y >= box.y && y <= box.y + box.height;
            if (!inside && kst::getPixel(image, {x, y}) != BACKGROUND) std::abort();
        }
    kst::drawTextBox(font, text.c_str(), image, {-20, -5, 300, 10}, alignment, 0xC080FF40);
    kst::drawFontTextOnImage(font, text.c_str(), image, -3, 4, kst::BLEND_ALPHA);
    kst::drawFontTextOnImageLatin1(font, text.c_str(), image, 5, -7, kst::BLEND_ADD);
    kst::drawFontTextColored(font, text.c_str(), image, 40, 30, 0x80FFFFFF);
    return 0;
}
