#include "kst/imaging/bilinear_rows.h"

#if KST_X86
#include <immintrin.h>
#endif

namespace kst {

#if KST_X86

namespace {

// The four bytes of a pixel as four doubles, and back from four whole numbers 0…255 (the
// packs keep them whole).
KST_TARGET_AVX2 inline __m256d bytesOf(uint32_t pixel) {
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(pixel))));
}

KST_TARGET_AVX2 inline uint32_t pixelOf(__m256d bytes) {
    const __m128i words = _mm256_cvtpd_epi32(bytes);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packus_epi32(words, words), words)));
}

// a × keep + b × take: two products and a sum, as the plain rule has them (no fused step),
// rounded to whole numbers, still as doubles.
KST_TARGET_AVX2 inline __m256d mixed(__m256d a, __m256d b, __m256d keep, __m256d take) {
    return _mm256_round_pd(_mm256_add_pd(_mm256_mul_pd(a, keep), _mm256_mul_pd(b, take)),
                           _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

KST_TARGET_AVX2 inline uint32_t mix(uint32_t a, uint32_t b, __m256d keep, __m256d take) {
    return pixelOf(mixed(bytesOf(a), bytesOf(b), keep, take));
}

KST_TARGET_AVX2 void columnsAvx2(uint32_t* out, const uint32_t* row, const BilinearColumn* columns, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const BilinearColumn& c = columns[i];
        if (c.take == 0) {  // [a × 1 + b × 0] is a itself
            out[i] = row[c.first];
            continue;
        }
        out[i] = mix(row[c.first], row[c.second], _mm256_set1_pd(c.keep), _mm256_set1_pd(c.take));
    }
}

KST_TARGET_AVX2 void rowsAvx2(uint32_t* out, const uint32_t* top, const uint32_t* bottom, int32_t count, double keep,
                              double take) {
    const __m256d keeps = _mm256_set1_pd(keep), takes = _mm256_set1_pd(take);
    for (int32_t i = 0; i < count; ++i) out[i] = mix(top[i], bottom[i], keeps, takes);
}

KST_TARGET_AVX2 void pointsAvx2(uint32_t* out, const double* points, int32_t count, const SampledImage& image) {
    const double xLimit = image.width - 1, yLimit = image.height - 1;
    const __m256d one = _mm256_set1_pd(1);
    for (int32_t i = 0; i < count; ++i) {
        const double sx = points[2 * i], sy = points[2 * i + 1];
        if (!(sx >= 0 && sx < xLimit && sy >= 0 && sy < yLimit)) continue;
        const auto x0 = static_cast<int32_t>(sx), y0 = static_cast<int32_t>(sy);
        const __m256d tx = _mm256_set1_pd(sx - x0), ty = _mm256_set1_pd(sy - y0);
        const __m256d sx1 = _mm256_sub_pd(one, tx), sy1 = _mm256_sub_pd(one, ty);
        const auto* top = reinterpret_cast<const uint32_t*>(image.pixels + y0 * image.pitch) + x0;
        const auto* bottom = reinterpret_cast<const uint32_t*>(image.pixels + (y0 + 1) * image.pitch) + x0;
        // The two rows' mixes are whole numbers 0…255 already: they go on as doubles.
        const __m256d upper = mixed(bytesOf(top[0]), bytesOf(top[1]), sx1, tx);
        const __m256d lower = mixed(bytesOf(bottom[0]), bytesOf(bottom[1]), sx1, tx);
        out[i] = pixelOf(mixed(upper, lower, sy1, ty));
    }
}

}  // namespace

BilinearRowLoops avx2BilinearRowLoops() {
    if (!cpuHas(CpuFeature::AVX2)) return {};
    return {columnsAvx2, rowsAvx2, pointsAvx2};
}

#else

BilinearRowLoops avx2BilinearRowLoops() { return {}; }

#endif

}  // namespace kst
