#pragma once
// The vector row loops of putImage's three arithmetic modes, written once for any lane width.
// A unit includes this after defining KST_LANES_TARGET (the instruction set it compiles the
// loops for) and a struct `Lanes` over one register of pixels:
//   V, WIDTH        the register type and how many pixels it holds
//   load, store     WIDTH pixels from and to memory, unaligned
//   zero, set16, set32
//   low, high       the low or high half of each 128-bit part's bytes widened to 16 bits
//   pack            16-bit lanes narrowed back to bytes with saturation, undoing low/high
//   add16, sub16, mul16, shift8  16-bit lane arithmetic (shift8: a logical shift right by 8)
//   and32, equal32, select     select(a, b, mask): b where mask is set, a elsewhere
//   addSaturated8, shuffle8
// Each channel is widened to 16 bits and the rule d + floor((s − d) × w / 256) is computed as
// (s × w + d × (256 − w)) >> 8, the same value with no negative term and never past 16 bits
// (at most 255 × 256). Unpacking and packing work within each 128-bit part, so pixels come
// back in their own places at every width. What is left of a row goes to the scalar loop.

#include <cstdint>

#include "platform/pixels/put_rows.h"

// Internal to each including unit: each compiles them for its own instruction set.
namespace kst::lanes {
namespace {

template <typename L> KST_LANES_TARGET inline typename L::V weightedSum(typename L::V s, typename L::V d,
                                                                        typename L::V weight, typename L::V inverse) {
    return L::shift8(L::add16(L::mul16(s, weight), L::mul16(d, inverse)));
}

// The colour key: source pixels whose low 24 bits are magenta keep the target's pixel.
template <typename L> KST_LANES_TARGET inline typename L::V colourKeyMask(typename L::V source) {
    return L::equal32(L::and32(source, L::set32(0x00FFFFFF)), L::set32(0x00FF00FF));
}

// Each pixel's alpha repeated in its four 16-bit channel lanes (bytes 6 and 14 of each part).
template <typename L> KST_LANES_TARGET inline typename L::V spreadAlpha(typename L::V widened) {
    return L::shuffle8(widened, L::alphaPattern());
}

template <typename L>
KST_LANES_TARGET void putRowAlphaLanes(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha) {
    const typename L::V zero = L::zero(), full = L::set16(256);
    int32_t i = 0;
    for (; i + L::WIDTH <= count; i += L::WIDTH) {
        const typename L::V s = L::load(source + i), d = L::load(target + i);
        const typename L::V sLow = L::low(s, zero), sHigh = L::high(s, zero);
        const typename L::V aLow = spreadAlpha<L>(sLow), aHigh = spreadAlpha<L>(sHigh);
        const typename L::V low = weightedSum<L>(sLow, L::low(d, zero), aLow, L::sub16(full, aLow));
        const typename L::V high = weightedSum<L>(sHigh, L::high(d, zero), aHigh, L::sub16(full, aHigh));
        L::store(target + i, L::pack(low, high));
    }
    putRowAlpha(target + i, source + i, count - i, constantAlpha);
}

template <typename L>
KST_LANES_TARGET void putRowAddLanes(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha) {
    const typename L::V zero = L::zero(), k = L::set16(static_cast<int16_t>(constantAlpha));
    int32_t i = 0;
    for (; i + L::WIDTH <= count; i += L::WIDTH) {
        const typename L::V s = L::load(source + i), d = L::load(target + i);
        const typename L::V low = L::shift8(L::mul16(L::low(s, zero), k));
        const typename L::V high = L::shift8(L::mul16(L::high(s, zero), k));
        const typename L::V sum = L::addSaturated8(d, L::pack(low, high));
        L::store(target + i, L::select(sum, d, colourKeyMask<L>(s)));
    }
    putRowAdd(target + i, source + i, count - i, constantAlpha);
}

template <typename L>
KST_LANES_TARGET void putRowBlendLanes(uint32_t* target, const uint32_t* source, int32_t count, uint32_t constantAlpha) {
    if (constantAlpha == 0) return;
    const typename L::V zero = L::zero();
    const typename L::V weight = L::set16(static_cast<int16_t>(constantAlpha + 1));
    const typename L::V inverse = L::set16(static_cast<int16_t>(255 - constantAlpha));
    int32_t i = 0;
    for (; i + L::WIDTH <= count; i += L::WIDTH) {
        const typename L::V s = L::load(source + i), d = L::load(target + i);
        const typename L::V low = weightedSum<L>(L::low(s, zero), L::low(d, zero), weight, inverse);
        const typename L::V high = weightedSum<L>(L::high(s, zero), L::high(d, zero), weight, inverse);
        L::store(target + i, L::select(L::pack(low, high), d, colourKeyMask<L>(s)));
    }
    putRowBlend(target + i, source + i, count - i, constantAlpha);
}

template <typename L> BlendingRowLoops rowLoopsOf() {
    return {putRowAlphaLanes<L>, putRowAddLanes<L>, putRowBlendLanes<L>};
}

}  // namespace
}  // namespace kst::lanes
