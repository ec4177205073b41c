/*
 * Supplies the alpha, add and blend row loops for processors with AVX2. Lanes maps each operation
 * the shared templates ask for to an intrinsic, and avx2RowLoops instantiates them with it after
 * checking the processor. Without AVX2 it returns null loops, and chooseFastest keeps the set it
 * already has.
 */
#include "platform/cpu.h"
#include "platform/pixels/put_rows.h"

// Eight pixels at a time, in AVX2 registers; the loops are put_rows_lanes.h's.

#if KST_X86
#include <immintrin.h>

#define KST_LANES_TARGET KST_TARGET_AVX2
#include "platform/pixels/put_rows_lanes.h"
#endif

namespace kst {

#if KST_X86

namespace {

struct Lanes {
    using V = __m256i;
    static constexpr int32_t WIDTH = 8;
    KST_LANES_TARGET static V load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    KST_LANES_TARGET static void store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    KST_LANES_TARGET static V zero() { return _mm256_setzero_si256(); }
    KST_LANES_TARGET static V set16(int16_t v) { return _mm256_set1_epi16(v); }
    KST_LANES_TARGET static V set32(int32_t v) { return _mm256_set1_epi32(v); }
    // Interleaves within each 128-bit half: low yields pixels 0, 1, 4 and 5, high yields 2, 3, 6
    // and 7, and pack, working by halves too, restores the order 0 to 7.
    KST_LANES_TARGET static V low(V v, V z) { return _mm256_unpacklo_epi8(v, z); }
    KST_LANES_TARGET static V high(V v, V z) { return _mm256_unpackhi_epi8(v, z); }
    KST_LANES_TARGET static V pack(V a, V b) { return _mm256_packus_epi16(a, b); }
    KST_LANES_TARGET static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
    KST_LANES_TARGET static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    KST_LANES_TARGET static V mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    KST_LANES_TARGET static V shift8(V a) { return _mm256_srli_epi16(a, 8); }
    KST_LANES_TARGET static V and32(V a, V b) { return _mm256_and_si256(a, b); }
    KST_LANES_TARGET static V equal32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    KST_LANES_TARGET static V select(V a, V b, V mask) { return _mm256_blendv_epi8(a, b, mask); }
    KST_LANES_TARGET static V addSaturated8(V a, V b) { return _mm256_adds_epu8(a, b); }
    KST_LANES_TARGET static V shuffle8(V v, V pattern) { return _mm256_shuffle_epi8(v, pattern); }
    KST_LANES_TARGET static V alphaPattern() {
        // Arguments run from the highest byte down. -1 writes a zero byte and 6 or 14 copies an
        // alpha, so each 16-bit lane holds 0 to 255. Indexes count within a 128-bit half, hence
        // two equal rows.
        return _mm256_set_epi8(-1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6, -1, 6, -1, 6,  //
                               -1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6, -1, 6, -1, 6);
    }
};

}  // namespace

BlendingRowLoops avx2RowLoops() {
    if (!cpuHas(CpuFeature::AVX2)) return {};
    return lanes::rowLoopsOf<Lanes>();
}

#else

BlendingRowLoops avx2RowLoops() { return {}; }

#endif

}  // namespace kst
