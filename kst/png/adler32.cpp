#include <cstddef>
#include <cstdint>

#include "kst/png/inflate.h"
#include "platform/cpu.h"

#if KST_X86
#include <emmintrin.h>
#endif

// Adler-32 as zlib defines it (RFC 1950), 16 bytes per step: s1 gains each block's byte sum,
// s2 gains 16 × s1 before the block plus the bytes weighted 16, 15, ... 1.

namespace kst {

namespace {

constexpr uint32_t ADLER_BASE = 65521;
// The most bytes, a multiple of 16, whose sums cannot overflow 32 bits between reductions.
constexpr size_t ADLER_BLOCK = 5536;

void adlerBytes(uint32_t& s1, uint32_t& s2, const uint8_t* data, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        s1 += data[i];
        s2 += s1;
    }
    s1 %= ADLER_BASE;
    s2 %= ADLER_BASE;
}

#if KST_X86

uint32_t laneSum(__m128i lanes) {
    lanes = _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(1, 0, 3, 2)));
    lanes = _mm_add_epi32(lanes, _mm_shuffle_epi32(lanes, _MM_SHUFFLE(2, 3, 0, 1)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(lanes));
}

// A run of whole 16-byte blocks, at most ADLER_BLOCK bytes.
void adlerBlocksSse2(uint32_t& s1, uint32_t& s2, const uint8_t* data, size_t length) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsLow = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsHigh = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i sums = zero;          // byte sums so far
    __m128i sumsBefore = zero;    // sums as they stood before each block, added up
    __m128i weighted = zero;
    for (size_t i = 0; i < length; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        sumsBefore = _mm_add_epi32(sumsBefore, sums);
        sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weightsLow));
        weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), weightsHigh));
    }
    const uint64_t newS2 = s2 + uint64_t{s1} * length + 16 * uint64_t{laneSum(sumsBefore)} + laneSum(weighted);
    s1 = static_cast<uint32_t>((s1 + uint64_t{laneSum(sums)}) % ADLER_BASE);
    s2 = static_cast<uint32_t>(newS2 % ADLER_BASE);
}

#endif

using AdlerBlocks = void (*)(uint32_t& s1, uint32_t& s2, const uint8_t* data, size_t length);

// Byte by byte, with 16-byte vector blocks over it where the processor allows.
AdlerBlocks chooseAdlerBlocks() {
    AdlerBlocks blocks = adlerBytes;
#if KST_X86
    if (cpuHas(CpuFeature::SSE2)) blocks = adlerBlocksSse2;
#endif
    return blocks;
}

}  // namespace

uint32_t pngAdler32(uint32_t adler, const uint8_t* data, size_t length) {
    uint32_t s1 = adler & 0xFFFF;
    uint32_t s2 = adler >> 16;
    static const AdlerBlocks adlerBlocks = chooseAdlerBlocks();
    while (length >= 16) {
        const size_t run = length < ADLER_BLOCK ? length & ~size_t{15} : ADLER_BLOCK;
        adlerBlocks(s1, s2, data, run);
        data += run;
        length -= run;
    }
    adlerBytes(s1, s2, data, length);
    return (s2 << 16) | s1;
}

}  // namespace kst
