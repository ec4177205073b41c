#pragma once
// A colour as hue (degrees, 0–360), saturation and lightness (percent, 0–100), caching the
// matching Color on first request.

#include <cstdint>

#include "kst/color/color.h"

namespace kst {

struct HslColor {
    int32_t hue = 0;
    int32_t saturation = 0;
    int32_t lightness = 0;
    Color* rgb = nullptr;  // owned cache of toColor; dropped by every setter

    HslColor() = default;
    HslColor(int32_t hue, int32_t saturation, int32_t lightness);
    ~HslColor();
    // Copies carry a clone of the cached form: its alpha is observable through toPacked.
    HslColor(const HslColor& other);
    HslColor& operator=(const HslColor& other);
    HslColor(HslColor&& other) noexcept;
    HslColor& operator=(HslColor&& other) noexcept;
};

int32_t hue(const HslColor& hsl);
int32_t saturation(const HslColor& hsl);
int32_t lightness(const HslColor& hsl);
void setHue(HslColor& hsl, int32_t value);
void setSaturation(HslColor& hsl, int32_t value);
void setLightness(HslColor& hsl, int32_t value);

// The cached Color form (alpha 255 when it is first made), computed on first request.
Color& toColor(HslColor& hsl);
uint32_t toPacked(HslColor& hsl);
// Keeps the value's alpha in the cached Color and takes hue, saturation and lightness from
// its red, green and blue.
void setPacked(HslColor& hsl, uint32_t value);
void setColor(HslColor& hsl, const Color& color);
// Sets hue, saturation and lightness from RGB; the cache then holds exactly these channels.
void setRgb(HslColor& hsl, int32_t red, int32_t green, int32_t blue);

// Releases the cached form and everything it caches in turn.
void dropCachedForm(HslColor& hsl);

}  // namespace kst
