#pragma once
// The engine's colour: red, green, blue and alpha as plain integers (0–255 in normal use,
// never clamped: the image filters use negative channels as offsets), convertible to the
// 0xAARRGGBB pixel word and, lazily, to its hue/saturation/lightness form.

#include <cstdint>

namespace kst {

struct HslColor;

struct Color {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t alpha = 255;
    HslColor* hsl = nullptr;  // owned cache of toHsl; dropped by every setter

    Color() = default;
    Color(int32_t red, int32_t green, int32_t blue, int32_t alpha);
    ~Color();
    // Copies carry a clone of the cached form, so a copy answers exactly like its original.
    Color(const Color& other);
    Color& operator=(const Color& other);
    Color(Color&& other) noexcept;
    Color& operator=(Color&& other) noexcept;
};

int32_t red(const Color& color);
int32_t green(const Color& color);
int32_t blue(const Color& color);
int32_t alpha(const Color& color);
void setRed(Color& color, int32_t value);
void setGreen(Color& color, int32_t value);
void setBlue(Color& color, int32_t value);
void setAlpha(Color& color, int32_t value);

// red << 16 | green << 8 | blue | alpha << 24, unmasked: out-of-range channels spill over.
uint32_t toPacked(const Color& color);
void setPacked(Color& color, uint32_t value);

// The cached HSL form, computed on first request; it stays valid until a setter runs.
HslColor& toHsl(Color& color);
// Sets red, green and blue from HSL (alpha unchanged); the cache then holds these values.
void setHsl(Color& color, int32_t hue, int32_t saturation, int32_t lightness);
void setHsl(Color& color, const HslColor& hsl);

// One RGB channel (0…1) of the HSL colour with the helper values p and q, at hue position t
// (shifted by a third for red and blue).
float hueToChannel(float p, float q, float t);

// Releases the cached form and everything it caches in turn.
void dropCachedForm(Color& color);

}  // namespace kst
