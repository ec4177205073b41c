#include <algorithm>
#include <cstdint>

#include "kst/color/hsl_color.h"
#include "kst/color/single_precision.h"
#include "kst/math/rounding.h"

// Like Color's setHsl, this rounds to single precision at fixed points and works in double
// between them, so both directions agree with each other byte for byte.

namespace kst {

namespace {

float unitChannel(int32_t channel) { return toSingle(channel / 255.0); }

// How far the hue lies from the channel that is largest, in the 0…1 hue circle's units.
float hueDistance(float max, float channel, float delta) {
    const double d = delta;
    return toSingle(((static_cast<double>(max) - channel) / 6 + d / 2) / d);
}

}  // namespace

void setRgb(HslColor& hsl, int32_t red, int32_t green, int32_t blue) {
    if (!hsl.rgb) hsl.rgb = new Color(0, 0, 0, 255);
    setRed(*hsl.rgb, red);
    setGreen(*hsl.rgb, green);
    setBlue(*hsl.rgb, blue);

    const float r = unitChannel(red);
    const float g = unitChannel(green);
    const float b = unitChannel(blue);
    const float mn = std::min({r, g, b});
    const float mx = std::max({r, g, b});
    const float delta = toSingle(static_cast<double>(mx) - mn);
    const double sum = static_cast<double>(mn) + mx;

    hsl.lightness = roundToInt32(sum / 2 * 100);
    hsl.hue = 0;
    hsl.saturation = 0;
    if (delta == 0) return;

    // The formula is chosen by the lightness as stored, rounded, not by the exact mean.
    const double d = delta;
    hsl.saturation = roundToInt32(hsl.lightness < 50 ? d / sum * 100 : d / (2 - static_cast<double>(mx) - mn) * 100);

    const double dr = hueDistance(mx, r, delta);
    const double dg = hueDistance(mx, g, delta);
    const double db = hueDistance(mx, b, delta);
    float h;
    if (r == mx) {
        h = toSingle(db - dg);
    } else if (g == mx) {
        h = toSingle(1.0 / 3.0 + dr - db);
    } else {
        h = toSingle(2.0 / 3.0 + dg - dr);
    }
    if (h < 0) {
        h = toSingle(static_cast<double>(h) + 1);
    } else if (h > 1) {
        h = toSingle(static_cast<double>(h) - 1);
    }
    hsl.hue = roundToInt32(360 * static_cast<double>(h));
}

}  // namespace kst
