/*
 * Keeps a colour's channels beside a heap-allocated HSL form that toHsl makes on demand. The
 * setters here drop that form before they write, so the next toHsl starts from the new channels.
 * The form may own a Color in turn, so copies and releases run down a chain of alternating
 * objects.
 */
#include "kst/color/color.h"

#include <utility>

#include "kst/color/hsl_color.h"

namespace kst {

Color::Color(int32_t red, int32_t green, int32_t blue, int32_t alpha)
    : red(red), green(green), blue(blue), alpha(alpha) {}

Color::~Color() { dropCachedForm(*this); }

Color::Color(const Color& other)
    : red(other.red),
      green(other.green),
      blue(other.blue),
      alpha(other.alpha),
      hsl(other.hsl ? new HslColor(*other.hsl) : nullptr) {}

Color& Color::operator=(const Color& other) {
    // The clone is complete before move assignment drops the old cache, so a failed allocation
    // leaves this colour unchanged.
    if (this != &other) *this = Color(other);
    return *this;
}

Color::Color(Color&& other) noexcept
    : red(other.red), green(other.green), blue(other.blue), alpha(other.alpha), hsl(std::exchange(other.hsl, nullptr)) {}

Color& Color::operator=(Color&& other) noexcept {
    if (this != &other) {
        dropCachedForm(*this);
        red = other.red;
        green = other.green;
        blue = other.blue;
        alpha = other.alpha;
        hsl = std::exchange(other.hsl, nullptr);
    }
    return *this;
}

void dropCachedForm(Color& color) {
    // This ends the life of the object toHsl returned, so a reference kept from before a setter
    // call must not be used after it.
    delete std::exchange(color.hsl, nullptr);
}

int32_t red(const Color& color) { return color.red; }
int32_t green(const Color& color) { return color.green; }
int32_t blue(const Color& color) { return color.blue; }
int32_t alpha(const Color& color) { return color.alpha; }

void setRed(Color& color, int32_t value) {
    dropCachedForm(color);
    color.red = value;
}

void setGreen(Color& color, int32_t value) {
    dropCachedForm(color);
    color.green = value;
}

void setBlue(Color& color, int32_t value) {
    dropCachedForm(color);
    color.blue = value;
}

void setAlpha(Color& color, int32_t value) {
    dropCachedForm(color);
    color.alpha = value;
}

uint32_t toPacked(const Color& color) {
    // Casting before shifting lets alpha 255 reach the top bit without signed overflow: alpha 255,
    // red 18, green 52, blue 86 give 0xFF123456.
    return static_cast<uint32_t>(color.red) << 16 | static_cast<uint32_t>(color.green) << 8 |
           static_cast<uint32_t>(color.blue) | static_cast<uint32_t>(color.alpha) << 24;
}

void setPacked(Color& color, uint32_t value) {
    dropCachedForm(color);
    color.alpha = static_cast<int32_t>(value >> 24);
    color.red = static_cast<int32_t>(value >> 16 & 0xFF);
    color.green = static_cast<int32_t>(value >> 8 & 0xFF);
    color.blue = static_cast<int32_t>(value & 0xFF);
}

HslColor& toHsl(Color& color) {
    if (!color.hsl) {
        color.hsl = new HslColor(0, 0, 0);
        // Also fills the new form's own Color, whose alpha is 255 whatever this colour's alpha is.
        setRgb(*color.hsl, color.red, color.green, color.blue);
    }
    return *color.hsl;
}

}  // namespace kst
