#include "kst/imaging/blend_rows.h"

#include "kst/imaging/blend_row_frame.h"
#include "kst/imaging/draw.h"
#include "platform/cpu.h"

// Eight pixels at a time. Only the row functions carry the AVX2 target; everything they
// call is forced inline into them, so no other code of this file needs AVX2 (and GCC's
// warning about the calling convention of Lanes8 functions without it does not apply).
#pragma GCC diagnostic ignored "-Wpsabi"

namespace kst {

namespace {

#if KST_X86

template <Formula<Lanes8> formula, RowFrameUse use>
struct Avx2Row {
    KST_TARGET_AVX2 static void blend(uint32_t* target, const uint32_t* source, int32_t count,
                                                      void* parameter) {
        RowFrame<Lanes8>::blendRow<formula, use>(target, source, count, parameter);
    }
};

BlendRowTable engineBlendRows() {
    if (!cpuHas(CpuFeature::AVX2)) return {};
    return blendRowTable<Lanes8, Avx2Row>();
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
