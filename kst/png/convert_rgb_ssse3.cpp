#include "kst/png/convert.h"
#include "platform/cpu.h"

#if KST_X86
#include <tmmintrin.h>
#endif

// Opaque 8-bit truecolour, the commonest picture without alpha: every 3-byte pixel becomes a
// 4-byte one by a single byte shuffle on processors with SSSE3.

namespace kst {

#if KST_X86

namespace {

// Four pixels per step from 16 bytes read (12 used); returns how many pixels it converted.
template <bool Rgba>
KST_TARGET_SSSE3 uint32_t expandPixels(const uint8_t* row, uint32_t* pixels, uint32_t count) {
    // Output lane j takes the bytes of pixel j, blue first for 0xAARRGGBB words, red first for RGBA.
    const __m128i order = Rgba ? _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1)
                               : _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    uint32_t i = 0;
    // The last read stops 4 bytes past the 4 pixels: keep 2 pixels (6 bytes) of the row after them.
    for (; i + 6 <= count; i += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i * 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_or_si128(_mm_shuffle_epi8(bytes, order), opaque));
    }
    return i;
}

}  // namespace

uint32_t pngConvertOpaqueRgbFast(const uint8_t* row, uint32_t* pixels, uint32_t count, int32_t rgbaOrder) {
    static const bool available = cpuHas(CpuFeature::SSSE3);
    if (!available) return 0;
    return rgbaOrder ? expandPixels<true>(row, pixels, count) : expandPixels<false>(row, pixels, count);
}

#else

uint32_t pngConvertOpaqueRgbFast(const uint8_t*, uint32_t*, uint32_t, int32_t) { return 0; }

#endif

}  // namespace kst
