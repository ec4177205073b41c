/*
 * Turns hue, saturation and lightness into red, green and blue. setHsl stores the given numbers in
 * the colour's HSL cache first, then writes the channel fields directly, because setRed and its
 * siblings would delete that cache. A following toHsl therefore returns the numbers as given, not
 * ones recomputed from rounded channels.
 */
#include <cstdint>

#include "kst/color/color.h"
#include "kst/color/hsl_color.h"
#include "kst/color/single_precision.h"
#include "kst/math/rounding.h"

// The conversion rounds to single precision at fixed points and works in double between
// them; computing it all in float or all in double gives other bytes for many inputs.

namespace kst {

namespace {

int32_t channelByte(float channel) { return roundToInt32(static_cast<double>(channel) * 255); }

}  // namespace

// The channel climbs from p to q over the first sixth of the circle, holds q up to one half, falls
// until two thirds and then rests at p. One wrap suffices for t from -1 to 2: -0.25 becomes 0.75,
// which gives p.
float hueToChannel(float p, float q, float t) {
    if (t < 0) {
        t = toSingle(static_cast<double>(t) + 1);
    } else if (t > 1) {
        t = toSingle(static_cast<double>(t) - 1);
    }
    const double dp = p;
    const double dq = q;
    const double dt = t;
    if (6 * dt < 1) return toSingle(dp + (dq - dp) * dt * 6);
    if (2 * dt < 1) return q;
    if (3 * dt < 2) return toSingle(dp + (dq - dp) * (2.0 / 3.0 - dt) * 6);
    return p;
}

void setHsl(Color& color, int32_t hue, int32_t saturation, int32_t lightness) {
    if (!color.hsl) color.hsl = new HslColor(0, 0, 0);
    setHue(*color.hsl, hue);
    setSaturation(*color.hsl, saturation);
    setLightness(*color.hsl, lightness);

    // Hue has no effect here, yet it stays in the cache; lightness 20 gives 51 in all three
    // channels.
    if (saturation == 0) {
        const int32_t grey = roundToInt32(lightness / 100.0 * 255);
        color.red = color.green = color.blue = grey;
        return;
    }
    const float s = toSingle(saturation / 100.0);
    const float h = toSingle(hue / 360.0);
    const float l = toSingle(lightness / 100.0);
    const double ds = s;
    const double dh = h;
    const double dl = l;
    const float q = toSingle(l < 0.5f ? (1 + ds) * dl : (dl + ds) - dl * ds);
    // Puts p as far below the lightness as q is above it: saturation 50 and lightness 25 give q
    // 0.375 and p 0.125.
    const float p = toSingle(2 * dl - q);
    color.red = channelByte(hueToChannel(p, q, toSingle(dh + 1.0 / 3.0)));
    color.green = channelByte(hueToChannel(p, q, h));
    color.blue = channelByte(hueToChannel(p, q, toSingle(dh - 1.0 / 3.0)));
}

// The numbers are passed by value, so hsl may be the colour's own cached form.
void setHsl(Color& color, const HslColor& hsl) { setHsl(color, hsl.hue, hsl.saturation, hsl.lightness); }

}  // namespace kst
