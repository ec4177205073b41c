#pragma once
// The frame the engine's blend functions share: the source alpha acts as coverage, a
// per-channel formula gives the blended value, and partial coverage mixes that value with
// the destination.

#include <algorithm>
#include <array>
#include <cstdint>

namespace kst {

// A per-channel blend formula: source and destination channel (0…255) to a value that
// the frame limits to 0…255.
using ChannelFormula = int32_t (*)(int32_t s, int32_t d);

// The pieces of the frame are forced inline: each blend function is called once per pixel
// drawn, and a call per channel would cost more than the formula.
#define KST_BLEND_INLINE inline __attribute__((always_inline))

// Only this parameter value (4-byte pixels) turns the coverage frame on.
inline constexpr int32_t FRAMED_BYTES_PER_PIXEL = 4;

inline uint32_t channelOf(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

inline uint32_t limitChannel(int32_t value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); }

inline bool framed(void* parameter) {
    return parameter && *static_cast<const int32_t*>(parameter) == FRAMED_BYTES_PER_PIXEL;
}

// sA / 255 in single precision for every alpha: exactly 1 for 255, below 0.001 only for 0.
inline constexpr std::array<float, 256> BLEND_COVERAGE = [] {
    std::array<float, 256> table{};
    for (int alpha = 0; alpha < 256; ++alpha) table[alpha] = static_cast<float>(alpha / 255.0);
    return table;
}();

inline float coverageOf(uint32_t source) { return BLEND_COVERAGE[source >> 24]; }

// The same coverages in units of 2^-32. Each single-precision sA / 255 below 1 is at least
// 1/255 with a 24-bit mantissa, so it is a whole number of these units: the table is exact.
inline constexpr std::array<int64_t, 256> BLEND_COVERAGE_FIXED = [] {
    std::array<int64_t, 256> table{};
    for (int alpha = 0; alpha < 256; ++alpha)
        table[alpha] = static_cast<int64_t>(static_cast<double>(BLEND_COVERAGE[alpha]) * 4294967296.0);
    return table;
}();

// (1 − c) × d + c × v rounded to the nearest integer, ties to even. With c = C / 2^32 the
// value is ((2^32 − C) × d + C × v) / 2^32, which double precision holds exactly (the
// numerator stays below 2^40); integers give the same value without conversions.
KST_BLEND_INLINE uint32_t mixChannel(int64_t coverageFixed, uint32_t d, uint32_t v) {
    const int64_t scaled = (static_cast<int64_t>(d) << 32) + coverageFixed * (static_cast<int64_t>(v) - d);
    return static_cast<uint32_t>((scaled + 0x7FFFFFFF + ((scaled >> 32) & 1)) >> 32);
}

template <ChannelFormula formula>
KST_BLEND_INLINE uint32_t formulaOn(uint32_t source, uint32_t destination, int shift) {
    return limitChannel(formula(static_cast<int32_t>(channelOf(source, shift)),
                                static_cast<int32_t>(channelOf(destination, shift))));
}

template <ChannelFormula formula>
KST_BLEND_INLINE uint32_t formulaOnColours(uint32_t source, uint32_t destination) {
    return (formulaOn<formula>(source, destination, 16) << 16) | (formulaOn<formula>(source, destination, 8) << 8) |
           formulaOn<formula>(source, destination, 0);
}

// Mixes the red, green and blue of `blended` into the destination by coverage; the
// destination keeps its alpha.
KST_BLEND_INLINE uint32_t mixPixel(uint32_t source, uint32_t destination, uint32_t blended) {
    const int64_t coverage = BLEND_COVERAGE_FIXED[source >> 24];
    return (destination & 0xFF000000) |
           (mixChannel(coverage, channelOf(destination, 16), channelOf(blended, 16)) << 16) |
           (mixChannel(coverage, channelOf(destination, 8), channelOf(blended, 8)) << 8) |
           mixChannel(coverage, channelOf(destination, 0), channelOf(blended, 0));
}

template <ChannelFormula formula>
uint32_t blendFramed(uint32_t source, uint32_t destination, void* parameter) {
    if (!framed(parameter)) return (source & 0xFF000000) | formulaOnColours<formula>(source, destination);
    const float coverage = coverageOf(source);
    if (coverage < 0.001) return destination;
    const uint32_t colours = formulaOnColours<formula>(source, destination);
    if (coverage >= 1.0f) return (formulaOn<formula>(source, destination, 24) << 24) | colours;
    return mixPixel(source, destination, colours);
}

}  // namespace kst
