#include "kst/imaging/blend_rows.h"

#include "kst/imaging/blend_row_frame.h"
#include "kst/imaging/draw.h"

namespace kst {

namespace {

template <Formula<Channels> formula, RowFrameUse use>
struct Sse2Row {
    static void blend(uint32_t* target, const uint32_t* source, int32_t count, void* parameter) {
        RowFrame<Channels>::blendRow<formula, use>(target, source, count, parameter);
    }
};

bool isEngineMode(int32_t mode) { return mode >= BLEND_DESTINATION && mode <= BLEND_BLUE; }

}  // namespace

// Defined in blend_rows_avx2.cpp, whose functions are compiled for AVX2.
BlendRowTable avx2BlendRowTable();

BlendRowFunction sse2BlendRow(int32_t mode) {
    static const BlendRowTable table = blendRowTable<Channels, Sse2Row>();
    return isEngineMode(mode) ? table[mode - BLEND_DESTINATION] : nullptr;
}

BlendRowFunction avx2BlendRow(int32_t mode) {
    static const BlendRowTable table = avx2BlendRowTable();
    return isEngineMode(mode) ? table[mode - BLEND_DESTINATION] : nullptr;
}

BlendRowFunction engineBlendRow(int32_t mode) {
    static const bool avx2 = avx2BlendRow(BLEND_DESTINATION) != nullptr;
    return avx2 ? avx2BlendRow(mode) : sse2BlendRow(mode);
}

}  // namespace kst
