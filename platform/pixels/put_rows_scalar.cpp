/*
 * Plain row loops that combine source pixels into a target row one pixel at a time, and so define
 * the results the faster loops must match. scalarRowLoopFor picks one by mode, while
 * scalarRowLoops hands the three blending loops to the dispatcher as its starting set. The SSE4
 * loops also call putRowAlpha, putRowAdd and putRowBlend for the pixels left after their last
 * group of four. No state is kept between calls, and a count of zero or less writes nothing.
 */
#include <cstring>

#include "platform/pixels/put_rows.h"

namespace kst {

namespace {

uint32_t channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// d + floor((s − d) × weight / 256) on each of the four channels.
uint32_t mix(uint32_t source, uint32_t target, int32_t weight) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int32_t s = static_cast<int32_t>(channel(source, shift));
        const int32_t d = static_cast<int32_t>(channel(target, shift));
        // The shift must round a negative product down: s = 0, d = 255, weight 128 gives -32640 >>
        // 8 = -128, so 127. With weights from 0 to 256 the result stays between s and d, so no
        // mask is needed before it is moved into place.
        result |= static_cast<uint32_t>(d + (((s - d) * weight) >> 8)) << shift;
    }
    return result;
}

// min(255, d + floor(s × k / 256)) on each of the four channels.
uint32_t addScaled(uint32_t source, uint32_t target, uint32_t k) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = channel(target, shift) + ((channel(source, shift) * k) >> 8);
        result |= (sum > 255 ? 255 : sum) << shift;
    }
    return result;
}

}  // namespace

void putRowTransparent(uint32_t* target, const uint32_t* source, int32_t count, uint32_t) {
    for (int32_t i = 0; i < count; ++i)
        if (!isColourKey(source[i])) target[i] = source[i] & 0x00FFFFFF;
}

// Pixel by pixel, so a row put onto itself behaves as the left-to-right order says.
void putRowCopy(uint32_t* target, const uint32_t* source, int32_t count, uint32_t) {
    for (int32_t i = 0; i < count; ++i) target[i] = source[i];
}

void putRowInvert(uint32_t* target, const uint32_t* source, int32_t count, uint32_t) {
    for (int32_t i = 0; i < count; ++i) target[i] = ~source[i];
}

void putRowAnd(uint32_t* target, const uint32_t* source, int32_t count, uint32_t) {
    for (int32_t i = 0; i < count; ++i) target[i] &= source[i];
}

void putRowOr(uint32_t* target, const uint32_t* source, int32_t count, uint32_t) {
    for (int32_t i = 0; i < count; ++i) target[i] |= source[i];
}

void putRowXor(uint32_t* target, const uint32_t* source, int32_t count, uint32_t) {
    for (int32_t i = 0; i < count; ++i) target[i] ^= source[i];
}

void putRowAlpha(uint32_t* target, const uint32_t* source, int32_t count, uint32_t) {
    // The weight stops at 255, so even full alpha falls just short of the source: 255 over 0 gives
    // 65025 >> 8 = 254.
    for (int32_t i = 0; i < count; ++i)
        target[i] = mix(source[i], target[i], static_cast<int32_t>(source[i] >> 24));
}

void putRowAdd(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha) {
    for (int32_t i = 0; i < count; ++i)
        if (!isColourKey(source[i])) target[i] = addScaled(source[i], target[i], constantAlpha);
}

void putRowBlend(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha) {
    // Weight 1 is not neutral, since a source channel below the target gives a negative product
    // that rounds down to -1. Zero must therefore leave before the loop.
    if (constantAlpha == 0) return;
    // The added one makes 255 a weight of 256, which reproduces the source exactly.
    const int32_t weight = static_cast<int32_t>(constantAlpha) + 1;
    for (int32_t i = 0; i < count; ++i)
        if (!isColourKey(source[i])) target[i] = mix(source[i], target[i], weight);
}

BlendingRowLoops scalarRowLoops() { return {putRowAlpha, putRowAdd, putRowBlend}; }

// PUT_CUSTOM and unknown modes give null, so a caller must test the result before calling it.
PutRowLoop scalarRowLoopFor(int32_t mode) {
    switch (mode) {
        case PUT_TRANSPARENT: return putRowTransparent;
        case PUT_COPY: return putRowCopy;
        case PUT_INVERT: return putRowInvert;
        case PUT_AND: return putRowAnd;
        case PUT_OR: return putRowOr;
        case PUT_XOR: return putRowXor;
        case PUT_ALPHA: return putRowAlpha;
        case PUT_ADD: return putRowAdd;
        case PUT_BLEND: return putRowBlend;
        default: return nullptr;
    }
}

}  // namespace kst
