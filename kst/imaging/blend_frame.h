#pragma once
// The frame the engine's blend functions share: the source alpha acts as coverage, a
// per-channel formula gives the blended value, and partial coverage mixes that value with
// the destination.

#include <algorithm>
#include <cstdint>

namespace kst {

// A per-channel blend formula: source and destination channel (0…255) to a value that
// the frame limits to 0…255.
using ChannelFormula = int32_t (*)(int32_t s, int32_t d);

// Only this parameter value (4-byte pixels) turns the coverage frame on.
inline constexpr int32_t FRAMED_BYTES_PER_PIXEL = 4;

// To the nearest integer, ties to even, for |value| < 2^51: adding and taking away 1.5 × 2^52
// leaves no fraction bits, and the addition rounds as the default mode does.
// Strict IEEE arithmetic (no -ffast-math) keeps the compiler from folding the two steps.
inline double roundHalfEven(double value) {
    constexpr double shift = 6755399441055744.0;
    return (value + shift) - shift;
}

inline uint32_t channelOf(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

inline uint32_t limitChannel(int32_t value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); }

inline bool framed(void* parameter) {
    return parameter && *static_cast<const int32_t*>(parameter) == FRAMED_BYTES_PER_PIXEL;
}

// sA / 255 in single precision: exactly 1 for 255, below 0.001 only for 0.
inline float coverageOf(uint32_t source) { return static_cast<float>((source >> 24) / 255.0); }

// (1 − coverage) × d + coverage × v in double, ties to even.
inline uint32_t mixChannel(float coverage, uint32_t d, uint32_t v) {
    const double c = coverage;
    return static_cast<uint32_t>(roundHalfEven((1.0 - c) * d + c * v));
}

template <ChannelFormula formula>
inline uint32_t formulaOn(uint32_t source, uint32_t destination, int shift) {
    return limitChannel(formula(static_cast<int32_t>(channelOf(source, shift)),
                                static_cast<int32_t>(channelOf(destination, shift))));
}

template <ChannelFormula formula>
uint32_t formulaOnColours(uint32_t source, uint32_t destination) {
    return (formulaOn<formula>(source, destination, 16) << 16) | (formulaOn<formula>(source, destination, 8) << 8) |
           formulaOn<formula>(source, destination, 0);
}

// Mixes the red, green and blue of `blended` into the destination by coverage; the
// destination keeps its alpha.
inline uint32_t mixPixel(float coverage, uint32_t destination, uint32_t blended) {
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
    return mixPixel(coverage, destination, colours);
}

}  // namespace kst
