#pragma once
// putImage in PUT_CUSTOM mode for a blend function that also comes as a whole-row function,
// which can work on several pixels at a time.

#include <cstdint>

#include "platform/platform.h"

namespace kst {

// target[i] = the blend function (source[i], target[i], parameter) for i in 0…count − 1.
using BlendRowFunction = void (*)(uint32_t* target, const uint32_t* source, int32_t count, void* parameter);

// putImage(…, PUT_CUSTOM, …, blend, blendParameter) with the same pixels as its result:
// 4-byte rows go to `blendRow` (null: none), except when source and target are the same
// buffer, where only `blend` pixel by pixel keeps the order of reading and writing.
void putImageRows(ImageBuffer* target, float x, float y, const ImageBuffer* source, int32_t x1, int32_t y1,
                  int32_t x2, int32_t y2, int32_t cornerMode, BlendFunction blend, BlendRowFunction blendRow,
                  void* blendParameter);

}  // namespace kst
