/*
 * Keeps hue, saturation and lightness beside an owned Color that toColor makes on demand. The
 * three single-value setters drop that Color, while setPacked and setColor go through setRgb,
 * which writes into it. HSL has no alpha of its own, so alpha lives only in the cached Color and
 * is lost when that is dropped.
 */
#include "kst/color/hsl_color.h"

#include <utility>

namespace kst {

HslColor::HslColor(int32_t hue, int32_t saturation, int32_t lightness)
    : hue(hue), saturation(saturation), lightness(lightness) {}

HslColor::~HslColor() { dropCachedForm(*this); }

HslColor::HslColor(const HslColor& other)
    : hue(other.hue),
      saturation(other.saturation),
      lightness(other.lightness),
      rgb(other.rgb ? new Color(*other.rgb) : nullptr) {}

HslColor& HslColor::operator=(const HslColor& other) {
    if (this != &other) *this = HslColor(other);
    return *this;
}

HslColor::HslColor(HslColor&& other) noexcept
    : hue(other.hue), saturation(other.saturation), lightness(other.lightness), rgb(std::exchange(other.rgb, nullptr)) {}

HslColor& HslColor::operator=(HslColor&& other) noexcept {
    if (this != &other) {
        dropCachedForm(*this);
        hue = other.hue;
        saturation = other.saturation;
        lightness = other.lightness;
        rgb = std::exchange(other.rgb, nullptr);
    }
    return *this;
}

void dropCachedForm(HslColor& hsl) {
    delete std::exchange(hsl.rgb, nullptr);
}

int32_t hue(const HslColor& hsl) { return hsl.hue; }
int32_t saturation(const HslColor& hsl) { return hsl.saturation; }
int32_t lightness(const HslColor& hsl) { return hsl.lightness; }

void setHue(HslColor& hsl, int32_t value) {
    dropCachedForm(hsl);
    hsl.hue = value;
}

void setSaturation(HslColor& hsl, int32_t value) {
    dropCachedForm(hsl);
    hsl.saturation = value;
}

void setLightness(HslColor& hsl, int32_t value) {
    dropCachedForm(hsl);
    hsl.lightness = value;
}

Color& toColor(HslColor& hsl) {
    if (!hsl.rgb) {
        hsl.rgb = new Color(0, 0, 0, 255);
        // Gives the new Color an HSL cache holding these same numbers but no Color of its own, so
        // the two conversions don't call each other without end.
        setHsl(*hsl.rgb, hsl.hue, hsl.saturation, hsl.lightness);
    }
    return *hsl.rgb;
}

// Takes a non-const colour because the call may have to fill the cache.
uint32_t toPacked(HslColor& hsl) { return toPacked(toColor(hsl)); }

void setPacked(HslColor& hsl, uint32_t value) {
    dropCachedForm(hsl);
    // The Color must exist before setRgb runs: setRgb reuses it and leaves its alpha alone.
    // 0x80FF0000 thus becomes hue 0, saturation 100, lightness 50, and toPacked still returns
    // alpha 128.
    hsl.rgb = new Color(0, 0, 0, 255);
    setPacked(*hsl.rgb, value);
    setRgb(hsl, hsl.rgb->red, hsl.rgb->green, hsl.rgb->blue);
}

// The given colour's alpha is not taken; a cached Color keeps its own, and a new one starts at
// 255.
void setColor(HslColor& hsl, const Color& color) { setRgb(hsl, color.red, color.green, color.blue); }

}  // namespace kst
