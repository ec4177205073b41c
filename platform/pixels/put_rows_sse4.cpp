/*
 * Supplies the three arithmetic row loops on 128-bit registers for processors with SSE4.1. The
 * shared templates do the work through Lanes, and sse4RowLoops hands out their instances.
 * chooseFastest puts them over the scalar loops, then lets the AVX2 set replace them where there
 * is one.
 */
#include "platform/cpu.h"
#include "platform/pixels/put_rows.h"

// Four pixels at a time, in SSE4.1 registers; the loops are put_rows_lanes.h's.

#if KST_X86
#include <immintrin.h>

#define KST_LANES_TARGET KST_TARGET_SSE41
#include "platform/pixels/put_rows_lanes.h"
#endif

namespace kst {

#if KST_X86

namespace {

struct Lanes {
    using V = __m128i;
    static constexpr int32_t WIDTH = 4;
    KST_LANES_TARGET static V load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    KST_LANES_TARGET static void store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    KST_LANES_TARGET static V zero() { return _mm_setzero_si128(); }
    KST_LANES_TARGET static V set16(int16_t v) { return _mm_set1_epi16(v); }
    KST_LANES_TARGET static V set32(int32_t v) { return _mm_set1_epi32(v); }
    KST_LANES_TARGET static V low(V v, V z) { return _mm_unpacklo_epi8(v, z); }
    KST_LANES_TARGET static V high(V v, V z) { return _mm_unpackhi_epi8(v, z); }
    KST_LANES_TARGET static V pack(V a, V b) { return _mm_packus_epi16(a, b); }
    KST_LANES_TARGET static V add16(V a, V b) { return _mm_add_epi16(a, b); }
    KST_LANES_TARGET static V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    KST_LANES_TARGET static V mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
    // The shift must be logical, as sums pass 32767: source 200 over target 100 at alpha 128 gives
    // 25600 + 12800 = 38400, and 38400 >> 8 = 150, where a signed shift would turn negative and
    // pack to 0.
    KST_LANES_TARGET static V shift8(V a) { return _mm_srli_epi16(a, 8); }
    KST_LANES_TARGET static V and32(V a, V b) { return _mm_and_si128(a, b); }
    KST_LANES_TARGET static V equal32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    // Chooses byte by byte on each mask byte's top bit; equal32 sets all 32 bits or none, so a
    // pixel is taken whole.
    KST_LANES_TARGET static V select(V a, V b, V mask) { return _mm_blendv_epi8(a, b, mask); }
    KST_LANES_TARGET static V addSaturated8(V a, V b) { return _mm_adds_epu8(a, b); }
    KST_LANES_TARGET static V shuffle8(V v, V pattern) { return _mm_shuffle_epi8(v, pattern); }
    KST_LANES_TARGET static V alphaPattern() {
        return _mm_set_epi8(-1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6, -1, 6, -1, 6);
    }
};

}  // namespace

BlendingRowLoops sse4RowLoops() {
    // Empty braces make all three pointers null, and chooseFastest tests only alpha, so the set
    // has to be complete or entirely null.
    if (!cpuHas(CpuFeature::SSE41)) return {};
    return lanes::rowLoopsOf<Lanes>();
}

#else

BlendingRowLoops sse4RowLoops() { return {}; }

#endif

}  // namespace kst
