/*
 * Gives each blend mode a plain function with one shared signature, and finds that function by
 * mode id. Most are one-line instances of blendFramed, which unpacks both pixels, runs a formula
 * on all four channels, limits the results to 0…255 and then applies the source alpha as coverage
 * if the parameter asks for it. The red, green and blue modes go through blendOneChannel instead,
 * which has its own coverage rules. The functions keep no state between pixels.
 */
#include "kst/imaging/blend_modes.h"

#include <cmath>
#include <iterator>

#include "kst/imaging/blend_formulas.h"
#include "kst/imaging/blend_frame.h"
#include "kst/imaging/draw.h"

namespace kst {

namespace {

// The three channel modes: only the channel at `shift` takes the source's value, and
// sources up to 10 % coverage leave the destination alone.
template <int shift>
uint32_t blendOneChannel(uint32_t source, uint32_t destination, void* parameter) {
    constexpr uint32_t mask = 0xFFu << shift;
    // The alpha comes from the source along with the channel: for shift 16, 0x80112233 over
    // 0xFF445566 gives 0x80115566.
    const uint32_t replaced = (source & (0xFF000000 | mask)) | (destination & ~(0xFF000000 | mask));
    if (!framed(parameter)) return replaced;
    const float coverage = coverageOf(source);
    // Alpha 25 is a coverage of about 0.098 and stops here; alpha 26, about 0.102, is the first to
    // mix.
    if (coverage < 0.1) return destination;
    if (coverage >= 1.0f) return replaced;
    const double c = coverage;
    // The weights add up to 1, so the result stays within 0…255 and cannot spill into a
    // neighbouring channel. At alpha 128, source 200 over destination 100 gives 150.2, stored as
    // 150.
    const auto mixed = static_cast<uint32_t>(
        std::nearbyint((1.0 - c) * channelOf(destination, shift) + c * channelOf(source, shift)));
    // Partial coverage keeps the destination's alpha, unlike the full replacement above.
    return (destination & ~mask) | (mixed << shift);
}

}  // namespace

uint32_t blendDestination(uint32_t, uint32_t destination, void*) { return destination; }
uint32_t blendNormal(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::source<Channels>>(s, d, p); }
// The shift divides by 256, not 255, so 255 with 255 gives 254.
uint32_t blendMultiply(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::multiply<Channels>>(s, d, p); }
uint32_t blendScreen(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::screen<Channels>>(s, d, p); }
uint32_t blendDarken(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::darken<Channels>>(s, d, p); }
uint32_t blendLighten(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::lighten<Channels>>(s, d, p); }
uint32_t blendDifference(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::difference<Channels>>(s, d, p); }
uint32_t blendExclusion(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::exclusion<Channels>>(s, d, p); }
uint32_t blendNegation(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::negation<Channels>>(s, d, p); }
uint32_t blendInterpolation(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::interpolation<Channels>>(s, d, p); }
// A source of 128 leaves the destination unchanged; darker sources lower it and lighter ones raise
// it.
uint32_t blendStamp(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::stamp<Channels>>(s, d, p); }
uint32_t blendAverage(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::average<Channels>>(s, d, p); }
// The destination picks the branch here and the source does in blendHardLight: source 200 over
// destination 100 gives 156 here but 189 there.
uint32_t blendOverlay(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::overlay<Channels>>(s, d, p); }
uint32_t blendHardLight(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::hardLight<Channels>>(s, d, p); }
uint32_t blendSoftLight(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::softLight<Channels>>(s, d, p); }
// The divisor is 256 minus the source, so it is never 0: source 128 over destination 100 gives
// 25600 / 128 = 200. The inverse form swaps the two operands.
uint32_t blendColorDodge(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::colorDodge<Channels>>(s, d, p); }
uint32_t blendInverseColorDodge(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::inverseColorDodge<Channels>>(s, d, p); }
uint32_t blendSoftDodge(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::softDodge<Channels>>(s, d, p); }
// Adding 1 to the source keeps the divisor above 0: source 127 over destination 200 gives 255 -
// 14080 / 128 = 145.
uint32_t blendColorBurn(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::colorBurn<Channels>>(s, d, p); }
uint32_t blendInverseColorBurn(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::inverseColorBurn<Channels>>(s, d, p); }
uint32_t blendSoftBurn(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::softBurn<Channels>>(s, d, p); }
// Squares the destination and divides by 256 minus the source, so 128 over 100 gives 78; blendGlow
// swaps the roles.
uint32_t blendReflect(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::reflect<Channels>>(s, d, p); }
uint32_t blendGlow(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::glow<Channels>>(s, d, p); }
uint32_t blendFreeze(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::freeze<Channels>>(s, d, p); }
uint32_t blendHeat(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::heat<Channels>>(s, d, p); }
uint32_t blendAdditive(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::additive<Channels>>(s, d, p); }
// Sums of 256 or less end at 0 after the limiting; 200 with 100 gives 44.
uint32_t blendSubtractive(uint32_t s, uint32_t d, void* p) { return blendFramed<formula::subtractive<Channels>>(s, d, p); }
uint32_t blendRed(uint32_t s, uint32_t d, void* p) { return blendOneChannel<16>(s, d, p); }
uint32_t blendGreen(uint32_t s, uint32_t d, void* p) { return blendOneChannel<8>(s, d, p); }
uint32_t blendBlue(uint32_t s, uint32_t d, void* p) { return blendOneChannel<0>(s, d, p); }

const uint8_t* cosineTable() { return COSINE_TABLE.data(); }

BlendFunction engineBlendFunction(int32_t mode) {
    // Indexed by mode id minus BLEND_DESTINATION, so the order must follow the BlendMode ids.
    static constexpr BlendFunction functions[] = {
        blendDestination, blendNormal,     blendMultiply,     blendScreen,       blendDarken,
        blendLighten,     blendDifference, blendExclusion,    blendNegation,     blendInterpolation,
        blendStamp,       blendAverage,    blendOverlay,      blendHardLight,    blendSoftLight,
        blendColorDodge,  blendInverseColorDodge, blendSoftDodge, blendColorBurn, blendInverseColorBurn,
        blendSoftBurn,    blendReflect,    blendGlow,         blendFreeze,       blendHeat,
        blendAdditive,    blendSubtractive, blendRed,         blendGreen,        blendBlue,
    };
    // Catches a missing or extra entry at compile time, but not two entries in swapped places.
    static_assert(std::size(functions) == BLEND_BLUE - BLEND_DESTINATION + 1);
    if (mode < BLEND_DESTINATION || mode > BLEND_BLUE) return nullptr;
    return functions[mode - BLEND_DESTINATION];
}

}  // namespace kst
