#pragma once
// Row loops of putImage. For 4-byte pixels the scalar loops state each put mode's rule;
// the SSE4.1 and AVX2 loops compute the same results several pixels at a time and are
// chosen at run time by what the processor supports.

#include <cstdint>

#include "platform/platform.h"

namespace kst {

// One row: `count` pixels of `source` put onto `target`. `constantAlpha` is 0…255.
using PutRowLoop = void (*)(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha);

// The colour key: a source pixel whose low 24 bits are magenta.
inline bool isColourKey(uint32_t pixel) { return (pixel & 0x00FFFFFF) == 0x00FF00FF; }

void putRowTransparent(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha);
void putRowCopy(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha);
void putRowInvert(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha);
void putRowAnd(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha);
void putRowOr(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha);
void putRowXor(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha);
void putRowAlpha(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha);
void putRowAdd(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha);
void putRowBlend(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha);

// The three arithmetic modes, the ones worth vectorising.
struct BlendingRowLoops {
    PutRowLoop alpha;
    PutRowLoop add;
    PutRowLoop blend;
};

BlendingRowLoops scalarRowLoops();
// Null loops when the processor lacks the instructions.
BlendingRowLoops sse4RowLoops();
BlendingRowLoops avx2RowLoops();
// The widest loops this processor runs, chosen once.
const BlendingRowLoops& fastestRowLoops();

// The loop for a put mode other than PUT_CUSTOM on separate source and target rows;
// null for an unknown mode.
PutRowLoop rowLoopFor(int32_t mode);
// The scalar loop for a mode, safe when source and target overlap.
PutRowLoop scalarRowLoopFor(int32_t mode);

// One row of 1- or 2-byte pixels, which carry no alpha: the bitwise modes, the keyed copy
// (key 0 or 0xF81F, written as it is) and PUT_CUSTOM; the arithmetic modes draw nothing.
void putNarrowRow(uint8_t* target, const uint8_t* source, int32_t count, int32_t bytesPerPixel, int32_t mode,
                  BlendFunction blend, void* blendParameter);

}  // namespace kst
