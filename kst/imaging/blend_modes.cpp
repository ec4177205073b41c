#include "kst/imaging/blend_modes.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>

#include "kst/imaging/blend_arithmetic.h"
#include "kst/imaging/blend_frame.h"
#include "kst/imaging/draw.h"

namespace kst {

namespace {

std::array<uint8_t, 256> makeCosineTable() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<uint8_t>(std::floor(64.0 - 64.0 * std::cos(i * std::numbers::pi / 255.0) + 0.5));
    return table;
}

// Filled at start-up, before anything can draw, so the per-pixel lookups need no guard.
const std::array<uint8_t, 256> COSINE_TABLE = makeCosineTable();

int32_t chooseSource(int32_t s, int32_t) { return s; }
int32_t multiply(int32_t s, int32_t d) { return (s * d + 1) >> 8; }
int32_t screen(int32_t s, int32_t d) { return 255 - (((255 - s) * (255 - d) + 1) >> 8); }
int32_t darken(int32_t s, int32_t d) { return std::min(s, d); }
int32_t lighten(int32_t s, int32_t d) { return std::max(s, d); }
int32_t difference(int32_t s, int32_t d) { return std::abs(d - s); }
int32_t exclusion(int32_t s, int32_t d) { return s + d - ((s * d + 1) >> 7); }
int32_t negation(int32_t s, int32_t d) { return 255 - std::abs(255 - s - d); }
int32_t interpolation(int32_t s, int32_t d) { return COSINE_TABLE[s] + COSINE_TABLE[d]; }
int32_t stamp(int32_t s, int32_t d) { return d + 2 * s - 256; }
int32_t average(int32_t s, int32_t d) { return (s + d + 1) >> 1; }
// Twice the product below the middle of `chooser`, twice the screen above it.
// Both sides are worked out and one chosen without a branch; the same in the soft modes.
int32_t overlayBy(int32_t chooser, int32_t s, int32_t d) {
    const int32_t product = (s * d + 1) >> 7;
    const int32_t screened = 255 - (((255 - s) * (255 - d) + 1) >> 7);
    return choose(chooser < 128, product, screened);
}
int32_t overlay(int32_t s, int32_t d) { return overlayBy(d, s, d); }
int32_t hardLight(int32_t s, int32_t d) { return overlayBy(s, s, d); }
int32_t softLight(int32_t s, int32_t d) {
    const int32_t m = (s * d + 1) >> 8;
    return m + ((d * (256 - (((255 - s) * (255 - d) + 1) >> 8) - m)) >> 8);
}
int32_t dodgeOf(int32_t x, int32_t y) { return divideRounded(x * 256, 256 - y); }
int32_t colorDodge(int32_t s, int32_t d) { return dodgeOf(d, s); }
int32_t inverseColorDodge(int32_t s, int32_t d) { return dodgeOf(s, d); }
int32_t softDodgeOf(int32_t x, int32_t y) {
    const int32_t low = divideSmall(x * 128, 256 - y);
    const int32_t high = 255 - divideSmall((255 - y) * 128, x + 1);
    return choose(x + y <= 255, low, high);
}
int32_t softDodge(int32_t s, int32_t d) { return softDodgeOf(d, s); }
int32_t softBurn(int32_t s, int32_t d) { return softDodgeOf(s, d); }
int32_t burnOf(int32_t x, int32_t y) { return 255 - divideSmall((255 - x) * 256, y + 1); }
int32_t colorBurn(int32_t s, int32_t d) { return burnOf(d, s); }
int32_t inverseColorBurn(int32_t s, int32_t d) { return burnOf(s, d); }
int32_t reflectOf(int32_t x, int32_t y) { return divideSmall(x * x, 256 - y); }
int32_t reflect(int32_t s, int32_t d) { return reflectOf(d, s); }
int32_t glow(int32_t s, int32_t d) { return reflectOf(s, d); }
int32_t freezeOf(int32_t x, int32_t y) { return 255 - divideSmall((255 - x) * (255 - x), y + 1); }
int32_t freeze(int32_t s, int32_t d) { return freezeOf(d, s); }
int32_t heat(int32_t s, int32_t d) { return freezeOf(s, d); }
int32_t additive(int32_t s, int32_t d) { return s + d; }
int32_t subtractive(int32_t s, int32_t d) { return s + d - 256; }

// The three channel modes: only the channel at `shift` takes the source's value, and
// sources up to 10 % coverage leave the destination alone.
template <int shift>
uint32_t blendOneChannel(uint32_t source, uint32_t destination, void* parameter) {
    constexpr uint32_t mask = 0xFFu << shift;
    const uint32_t replaced = (source & (0xFF000000 | mask)) | (destination & ~(0xFF000000 | mask));
    if (!framed(parameter)) return replaced;
    const float coverage = coverageOf(source);
    if (coverage < 0.1) return destination;
    if (coverage >= 1.0f) return replaced;
    const uint32_t mixed =
        mixChannel(BLEND_COVERAGE_FIXED[source >> 24], channelOf(destination, shift), channelOf(source, shift));
    return (destination & ~mask) | (mixed << shift);
}

}  // namespace

uint32_t blendDestination(uint32_t, uint32_t destination, void*) { return destination; }
uint32_t blendNormal(uint32_t s, uint32_t d, void* p) { return blendFramed<chooseSource>(s, d, p); }
uint32_t blendMultiply(uint32_t s, uint32_t d, void* p) { return blendFramed<multiply>(s, d, p); }
uint32_t blendScreen(uint32_t s, uint32_t d, void* p) { return blendFramed<screen>(s, d, p); }
uint32_t blendDarken(uint32_t s, uint32_t d, void* p) { return blendFramed<darken>(s, d, p); }
uint32_t blendLighten(uint32_t s, uint32_t d, void* p) { return blendFramed<lighten>(s, d, p); }
uint32_t blendDifference(uint32_t s, uint32_t d, void* p) { return blendFramed<difference>(s, d, p); }
uint32_t blendExclusion(uint32_t s, uint32_t d, void* p) { return blendFramed<exclusion>(s, d, p); }
uint32_t blendNegation(uint32_t s, uint32_t d, void* p) { return blendFramed<negation>(s, d, p); }
uint32_t blendInterpolation(uint32_t s, uint32_t d, void* p) { return blendFramed<interpolation>(s, d, p); }
uint32_t blendStamp(uint32_t s, uint32_t d, void* p) { return blendFramed<stamp>(s, d, p); }
uint32_t blendAverage(uint32_t s, uint32_t d, void* p) { return blendFramed<average>(s, d, p); }
uint32_t blendOverlay(uint32_t s, uint32_t d, void* p) { return blendFramed<overlay>(s, d, p); }
uint32_t blendHardLight(uint32_t s, uint32_t d, void* p) { return blendFramed<hardLight>(s, d, p); }
uint32_t blendSoftLight(uint32_t s, uint32_t d, void* p) { return blendFramed<softLight>(s, d, p); }
uint32_t blendColorDodge(uint32_t s, uint32_t d, void* p) { return blendFramed<colorDodge>(s, d, p); }
uint32_t blendInverseColorDodge(uint32_t s, uint32_t d, void* p) { return blendFramed<inverseColorDodge>(s, d, p); }
uint32_t blendSoftDodge(uint32_t s, uint32_t d, void* p) { return blendFramed<softDodge>(s, d, p); }
uint32_t blendColorBurn(uint32_t s, uint32_t d, void* p) { return blendFramed<colorBurn>(s, d, p); }
uint32_t blendInverseColorBurn(uint32_t s, uint32_t d, void* p) { return blendFramed<inverseColorBurn>(s, d, p); }
uint32_t blendSoftBurn(uint32_t s, uint32_t d, void* p) { return blendFramed<softBurn>(s, d, p); }
uint32_t blendReflect(uint32_t s, uint32_t d, void* p) { return blendFramed<reflect>(s, d, p); }
uint32_t blendGlow(uint32_t s, uint32_t d, void* p) { return blendFramed<glow>(s, d, p); }
uint32_t blendFreeze(uint32_t s, uint32_t d, void* p) { return blendFramed<freeze>(s, d, p); }
uint32_t blendHeat(uint32_t s, uint32_t d, void* p) { return blendFramed<heat>(s, d, p); }
uint32_t blendAdditive(uint32_t s, uint32_t d, void* p) { return blendFramed<additive>(s, d, p); }
uint32_t blendSubtractive(uint32_t s, uint32_t d, void* p) { return blendFramed<subtractive>(s, d, p); }
uint32_t blendRed(uint32_t s, uint32_t d, void* p) { return blendOneChannel<16>(s, d, p); }
uint32_t blendGreen(uint32_t s, uint32_t d, void* p) { return blendOneChannel<8>(s, d, p); }
uint32_t blendBlue(uint32_t s, uint32_t d, void* p) { return blendOneChannel<0>(s, d, p); }

const uint8_t* cosineTable() { return COSINE_TABLE.data(); }

BlendFunction engineBlendFunction(int32_t mode) {
    static constexpr BlendFunction functions[] = {
        blendDestination, blendNormal,     blendMultiply,     blendScreen,       blendDarken,
        blendLighten,     blendDifference, blendExclusion,    blendNegation,     blendInterpolation,
        blendStamp,       blendAverage,    blendOverlay,      blendHardLight,    blendSoftLight,
        blendColorDodge,  blendInverseColorDodge, blendSoftDodge, blendColorBurn, blendInverseColorBurn,
        blendSoftBurn,    blendReflect,    blendGlow,         blendFreeze,       blendHeat,
        blendAdditive,    blendSubtractive, blendRed,         blendGreen,        blendBlue,
    };
    static_assert(std::size(functions) == BLEND_BLUE - BLEND_DESTINATION + 1);
    if (mode < BLEND_DESTINATION || mode > BLEND_BLUE) return nullptr;
    return functions[mode - BLEND_DESTINATION];
}

}  // namespace kst
