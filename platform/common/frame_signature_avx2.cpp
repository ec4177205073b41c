#include "platform/common/frame_signature.h"
#include "platform/cpu.h"

// Four words at a time in one AVX2 register: the products of each word's two halves by
// _mm256_mul_epu32, the words' halves swapped by a shuffle.

#if KST_X86
#include <immintrin.h>
#endif

namespace kst::signature {

#if KST_X86

namespace {

KST_TARGET_AVX2 inline __m256i blockTerm(const uint8_t* block, __m256i key) {
    const __m256i words = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i k = _mm256_xor_si256(words, key);
    const __m256i product = _mm256_mul_epu32(k, _mm256_srli_epi64(k, 32));
    return _mm256_add_epi64(product, _mm256_shuffle_epi32(words, _MM_SHUFFLE(2, 3, 0, 1)));
}

}  // namespace

KST_TARGET_AVX2 void addRowBlocksAvx2(uint64_t lanes[LANES], const uint8_t* row, int64_t blocks) {
    // Two sums, of the even and the odd blocks, keep two chains of additions in flight.
    __m256i even = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes));
    __m256i odd = _mm256_setzero_si256();
    const __m256i step = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(STEP));
    const __m256i twoSteps = _mm256_add_epi64(step, step);
    __m256i evenKey = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(KEY));
    __m256i oddKey = _mm256_add_epi64(evenKey, step);
    int64_t b = 0;
    for (; b + 2 <= blocks; b += 2) {
        even = _mm256_add_epi64(even, blockTerm(row + 32 * b, evenKey));
        odd = _mm256_add_epi64(odd, blockTerm(row + 32 * (b + 1), oddKey));
        evenKey = _mm256_add_epi64(evenKey, twoSteps);
        oddKey = _mm256_add_epi64(oddKey, twoSteps);
    }
    if (b < blocks) even = _mm256_add_epi64(even, blockTerm(row + 32 * b, evenKey));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), _mm256_add_epi64(even, odd));
}

#else

void addRowBlocksAvx2(uint64_t*, const uint8_t*, int64_t) {}

#endif

}  // namespace kst::signature
