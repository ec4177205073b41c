#pragma once
// The engine's thirty per-pixel blend functions, one per BlendMode id 8…37. Each takes the
// source and destination pixels (0xAARRGGBB) and a pointer to one int32_t, the bytes per
// pixel of the image being drawn; only the value 4 makes the source alpha act as coverage.

#include <cstdint>

#include "platform/platform.h"

namespace kst {

uint32_t blendDestination(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendNormal(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendMultiply(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendScreen(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendDarken(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendLighten(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendDifference(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendExclusion(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendNegation(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendInterpolation(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendStamp(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendAverage(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendOverlay(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendHardLight(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendSoftLight(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendColorDodge(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendInverseColorDodge(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendSoftDodge(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendColorBurn(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendInverseColorBurn(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendSoftBurn(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendReflect(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendGlow(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendFreeze(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendHeat(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendAdditive(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendSubtractive(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendRed(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendGreen(uint32_t source, uint32_t destination, void* parameter);
uint32_t blendBlue(uint32_t source, uint32_t destination, void* parameter);

// The blend function of a BlendMode id 8…37; null for any other id.
BlendFunction engineBlendFunction(int32_t mode);

// 256 entries rising from 0 to 128 along half a cosine wave: 64 − 64 × cos(i × π / 255),
// rounded. Filled at start-up.
const uint8_t* cosineTable();

}  // namespace kst
