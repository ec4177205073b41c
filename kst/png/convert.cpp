/*
 * Converts unfiltered PNG rows of any colour type and depth into 32-bit pixels in one of two byte
 * orders. pngPrepareConverter must run first: it records the order and, for grey up to 8 bits and
 * indexed images, fills a table of ready-packed pixels. pngConvertRow then picks the routine for
 * the image's format, and that routine either looks samples up in the table or packs them
 * directly. The order is a template parameter throughout, so it is tested once per row instead of
 * once per pixel.
 */
#include "kst/png/convert.h"

#include <cstring>

#include "platform/cpu.h"

#if KST_X86
#include <emmintrin.h>
#endif

// Pixel rules: 16-bit samples keep their high byte (no rounding); colour keys from tRNS are
// compared with the full sample before any reduction; grey below 8 bits is scaled by
// 255 / (2^depth - 1); palette indices past the palette give its zero-filled entries.

namespace kst {

namespace {

// Red 1, green 2, blue 3 and alpha 255 give 0xFF030201 for Rgba, which a little-endian machine
// stores as the bytes 1, 2, 3, 255; otherwise they give 0xFF010203.
template <bool Rgba>
uint32_t packPixel(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    return Rgba ? (alpha << 24) | (blue << 16) | (green << 8) | red : (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// A sample of SampleBytes bytes, big-endian.
template <int SampleBytes>
uint32_t readSample(const uint8_t* bytes) {
    return SampleBytes == 2 ? (uint32_t{bytes[0]} << 8) | bytes[1] : bytes[0];
}

template <bool Rgba>
void buildGrayLookup(PngConverter& converter, const PngDecoder& decoder) {
    const uint32_t mask = (1u << (decoder.bitDepth < 8 ? decoder.bitDepth : 8)) - 1;
    for (uint32_t value = 0; value <= mask; ++value) {
        // The key is compared with the raw sample, before scaling. At depth 2 the mask is 3 and
        // the step 85, so samples 0 to 3 become 0, 85, 170 and 255.
        const uint32_t alpha = decoder.hasTransparency && value == decoder.grayKey ? 0 : 255;
        const uint32_t gray = value * (255 / mask);
        converter.lookup[value] = packPixel<Rgba>(gray, gray, gray, alpha);
    }
}

template <bool Rgba>
void buildPaletteLookup(PngConverter& converter, const PngDecoder& decoder) {
    // All 256 entries are filled whatever the depth, so no index a row can hold meets an entry
    // left from earlier use.
    for (uint32_t index = 0; index < 256; ++index) {
        const uint8_t* entry = decoder.palette[index];
        const uint32_t alpha = decoder.hasTransparency ? decoder.paletteAlpha[index] : 255;
        converter.lookup[index] = packPixel<Rgba>(entry[0], entry[1], entry[2], alpha);
    }
}

// Grey and indexed samples of 1, 2, 4 or 8 bits, most significant first within a byte.
void convertLookup(const PngConverter& converter, uint32_t depth, const uint8_t* row, uint32_t* pixels,
                   uint32_t count) {
    if (depth == 8) {
        for (uint32_t i = 0; i < count; ++i) pixels[i] = converter.lookup[row[i]];
        return;
    }
    const uint32_t mask = (1u << depth) - 1;
    const uint32_t perByte = 8 / depth;
    for (uint32_t i = 0; i < count; ++i) {
        // At depth 2, pixel 5 is the second of the four in byte 1: the shift is 8 - 2 * 2 = 4,
        // which brings bits 5 and 4 down to the bottom.
        const uint32_t shift = 8 - depth * (i % perByte + 1);
        pixels[i] = converter.lookup[(row[i / perByte] >> shift) & mask];
    }
}

template <bool Rgba>
void convertGray16(const PngDecoder& decoder, const uint8_t* row, uint32_t* pixels, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i, row += 2) {
        // Both bytes take part in the comparison: with key 0x1234 a sample of 0x12FF stays opaque,
        // although both reduce to grey 0x12.
        const uint32_t alpha = decoder.hasTransparency && readSample<2>(row) == decoder.grayKey ? 0 : 255;
        pixels[i] = packPixel<Rgba>(row[0], row[0], row[0], alpha);
    }
}

template <bool Rgba, int SampleBytes>
void convertGrayAlpha(const uint8_t* row, uint32_t* pixels, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i, row += 2 * SampleBytes) {
        // Index SampleBytes is the first byte of the alpha sample, which is its high byte when
        // samples are 16 bits wide.
        pixels[i] = packPixel<Rgba>(row[0], row[0], row[0], row[SampleBytes]);
    }
}

template <bool Rgba, int SampleBytes>
void convertTruecolor(const PngDecoder& decoder, const uint8_t* row, uint32_t* pixels, uint32_t count) {
    constexpr int step = 3 * SampleBytes;
    if (SampleBytes == 1 && !decoder.hasTransparency) {
        // The fast routine may stop short of the end or convert nothing. Row, pixels and count all
        // move by what it did, so the loop below finishes the remainder.
        const uint32_t done = pngConvertOpaqueRgbFast(row, pixels, count, Rgba ? -1 : 0);
        row += done * step;
        pixels += done;
        count -= done;
    }
    if (!decoder.hasTransparency) {
        for (uint32_t i = 0; i < count; ++i, row += step) {
            pixels[i] = packPixel<Rgba>(row[0], row[SampleBytes], row[2 * SampleBytes], 255);
        }
        return;
    }
    for (uint32_t i = 0; i < count; ++i, row += step) {
        // A pixel turns transparent only when all three full samples match the key; its colour
        // bytes are kept even then.
        const bool keyed = readSample<SampleBytes>(row) == decoder.redKey &&
                           readSample<SampleBytes>(row + SampleBytes) == decoder.greenKey &&
                           readSample<SampleBytes>(row + 2 * SampleBytes) == decoder.blueKey;
        pixels[i] = packPixel<Rgba>(row[0], row[SampleBytes], row[2 * SampleBytes], keyed ? 0 : 255);
    }
}

#if KST_X86
// Red and blue trade places in four pixels per step; returns how many pixels it converted.
uint32_t swapRedBlueSse2(const uint8_t* row, uint32_t* pixels, uint32_t count) {
    // Each loaded lane reads 0xAABBGGRR. Green and alpha stay in place under this mask, while blue
    // moves down 16 bits and red moves up 16, so 0xFF030201 becomes 0xFF010203.
    const __m128i greenAlpha = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    uint32_t i = 0;
    // Stops before a partial group of four, so it neither reads past the row nor writes past the
    // pixels; up to three pixels are left over.
    for (; i + 4 <= count; i += 4) {
        const __m128i rgba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i * 4));
        const __m128i redBlue = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(rgba, 16), low),
                                             _mm_slli_epi32(_mm_and_si128(rgba, low), 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_or_si128(_mm_and_si128(rgba, greenAlpha), redBlue));
    }
    return i;
}
#endif

using LeadingPixels = uint32_t (*)(const uint8_t* row, uint32_t* pixels, uint32_t count);

// Returning 0 makes the caller's plain loop start at the first pixel and do the whole row.
uint32_t noLeadingPixels(const uint8_t*, uint32_t*, uint32_t) { return 0; }

// None converted ahead of the plain loop, four at a time over it where the processor allows.
LeadingPixels chooseSwapRedBlue() {
    LeadingPixels swap = noLeadingPixels;
#if KST_X86
    if (cpuHas(CpuFeature::SSE2)) swap = swapRedBlueSse2;
#endif
    return swap;
}

// 8-bit RGBA: the bytes R, G, B, A are already the RGBA layout; for 0xAARRGGBB words red and
// blue trade places, four pixels per step where vectors are at hand.
template <bool Rgba>
void convertRgba8(const uint8_t* row, uint32_t* pixels, uint32_t count) {
    if (Rgba) {
        std::memcpy(pixels, row, size_t{count} * 4);
        return;
    }
    // Initialised on the first call that reaches it, so the processor is not queried again for
    // each row.
    static const LeadingPixels swapRedBlue = chooseSwapRedBlue();
    // Picks up where the vector step stopped: of 10 pixels it has done 8, and this loop does
    // pixels 8 and 9.
    for (uint32_t i = swapRedBlue(row, pixels, count); i < count; ++i) {
        const uint8_t* pixel = row + i * 4;
        pixels[i] = packPixel<false>(pixel[0], pixel[1], pixel[2], pixel[3]);
    }
}

template <bool Rgba, int SampleBytes>
void convertTruecolorAlpha(const uint8_t* row, uint32_t* pixels, uint32_t count) {
    if (SampleBytes == 1) return convertRgba8<Rgba>(row, pixels, count);
    for (uint32_t i = 0; i < count; ++i, row += 4 * SampleBytes) {
        // These offsets select the high byte of each sample; at 16 bits they are 0, 2, 4 and 6
        // within an 8-byte pixel.
        pixels[i] = packPixel<Rgba>(row[0], row[SampleBytes], row[2 * SampleBytes], row[3 * SampleBytes]);
    }
}

template <bool Rgba>
void convertRow(const PngConverter& converter, const PngDecoder& decoder, const uint8_t* row, uint32_t* pixels,
                uint32_t count) {
    const bool wide = decoder.bitDepth == 16;
    switch (decoder.colorType) {
        case 0:
            if (wide) return convertGray16<Rgba>(decoder, row, pixels, count);
            return convertLookup(converter, decoder.bitDepth, row, pixels, count);
        case 3: return convertLookup(converter, decoder.bitDepth, row, pixels, count);
        case 4:
            if (wide) return convertGrayAlpha<Rgba, 2>(row, pixels, count);
            return convertGrayAlpha<Rgba, 1>(row, pixels, count);
        case 2:
            if (wide) return convertTruecolor<Rgba, 2>(decoder, row, pixels, count);
            return convertTruecolor<Rgba, 1>(decoder, row, pixels, count);
        // Type 6, truecolour with alpha, arrives here, but so would any value not listed above, so
        // the colour type has to be valid before this point.
        default:
            if (wide) return convertTruecolorAlpha<Rgba, 2>(row, pixels, count);
            return convertTruecolorAlpha<Rgba, 1>(row, pixels, count);
    }
}

template <bool Rgba>
void buildLookup(PngConverter& converter, const PngDecoder& decoder) {
    // Other formats never read the table, so it is left untouched for them.
    if (decoder.colorType == 0 && decoder.bitDepth <= 8) buildGrayLookup<Rgba>(converter, decoder);
    if (decoder.colorType == 3) buildPaletteLookup<Rgba>(converter, decoder);
}

}  // namespace

void pngPrepareConverter(PngConverter& converter, const PngDecoder& decoder, int32_t rgbaOrder) {
    // Table entries are packed in this order, so changing the order, palette or transparency means
    // preparing again rather than setting the field alone.
    converter.rgbaOrder = rgbaOrder;
    if (rgbaOrder) {
        buildLookup<true>(converter, decoder);
    } else {
        buildLookup<false>(converter, decoder);
    }
}

void pngConvertRow(const PngConverter& converter, const PngDecoder& decoder, const uint8_t* row, uint32_t* pixels,
                   uint32_t count) {
    if (converter.rgbaOrder) {
        convertRow<true>(converter, decoder, row, pixels, count);
    } else {
        convertRow<false>(converter, decoder, row, pixels, count);
    }
}

}  // namespace kst
