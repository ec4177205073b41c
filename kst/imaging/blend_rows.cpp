#include "kst/imaging/blend_rows.h"

#include <cstring>

#include "kst/imaging/blend_normal_row.h"
#include "kst/imaging/blend_row_frame.h"
#include "kst/imaging/draw.h"
#include "platform/cpu.h"

// Eight pixels at a time. Only the row functions carry the AVX2 target; everything they
// call is forced inline into them, so no other code of this file needs AVX2 (and GCC's
// warning about the calling convention of Lanes8 functions without it does not apply).
#pragma GCC diagnostic ignored "-Wpsabi"

namespace kst {

namespace {

// BLEND_NORMAL, N pixels at a time; without the frame the source is copied as it is. Forced
// inline, so that it is compiled for the instruction set of the row function it ends up in.
template <int N>
KST_BLEND_INLINE void normalRow(uint32_t* target, const uint32_t* source, int32_t count, void* parameter) {
    if (framed(parameter))
        OverLanes<N>::overRow(target, source, count);
    else if (count > 0)
        std::memcpy(target, source, static_cast<size_t>(count) * 4);
}

#if KST_X86

void normalRowSse2(uint32_t* target, const uint32_t* source, int32_t count, void* parameter) {
    normalRow<4>(target, source, count, parameter);
}

KST_TARGET_AVX2 void normalRowAvx2(uint32_t* target, const uint32_t* source, int32_t count, void* parameter) {
    normalRow<8>(target, source, count, parameter);
}

// The plain rule is blendNormal pixel by pixel (no row); four pixels at a time in SSE2, eight
// in AVX2.
BlendRowFunction normalBlendRow() {
    BlendRowFunction row = nullptr;
    if (cpuHas(CpuFeature::SSE2)) row = normalRowSse2;
    if (cpuHas(CpuFeature::AVX2)) row = normalRowAvx2;
    return row;
}

template <Formula<Lanes8> formula, RowFrameUse use>
struct Avx2Row {
    KST_TARGET_AVX2 static void blend(uint32_t* target, const uint32_t* source, int32_t count,
                                                      void* parameter) {
        RowFrame<Lanes8>::blendRow<formula, use>(target, source, count, parameter);
    }
};

BlendRowTable engineBlendRows() {
    BlendRowTable rows{};
    if (cpuHas(CpuFeature::AVX2)) rows = blendRowTable<Lanes8, Avx2Row>();
    rows[BLEND_NORMAL - BLEND_DESTINATION] = normalBlendRow();
    return rows;
}

#else

BlendRowTable engineBlendRows() { return {}; }

#endif

}  // namespace

BlendRowFunction engineBlendRow(int32_t mode) {
    static const BlendRowTable rows = engineBlendRows();
    return mode >= BLEND_DESTINATION && mode <= BLEND_BLUE ? rows[mode - BLEND_DESTINATION] : nullptr;
}

}  // namespace kst
