#pragma once
// What the filter kinds share: their routines (each with the PixelFilter signature, each
// assuming 4-byte pixels and a non-empty image), parameter reading, row access and the
// unfiltered copy the map filters read from.

#include <cstdint>

#include "kst/filter/filter.h"
#include "platform/platform.h"

namespace kst {

void invertPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void grayscalePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void brightenPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void contrastPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void keepRedPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void keepGreenPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void keepBluePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void colorizePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void flipPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void embossPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void blurPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void wavePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void swirlPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void jitterPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);
void tilePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch, const void* param);

inline bool holdsFourBytePixels(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel) {
    return pixels && width > 0 && height > 0 && bytesPerPixel == 4;
}

inline int32_t intParam(const void* param, int32_t fallback) {
    return param ? *static_cast<const int32_t*>(param) : fallback;
}

// Sizes in pixels count only their low 16 bits, as a signed number.
inline int32_t shortParam(const void* param, int32_t fallback) {
    return static_cast<int16_t>(intParam(param, fallback));
}

inline uint32_t* pixelRow(uint8_t* pixels, int32_t pitch, int32_t y) {
    return reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * pitch);
}

inline const uint32_t* pixelRow(const ImageBuffer& buffer, int32_t y) {
    return reinterpret_cast<const uint32_t*>(buffer.row(y));
}

// A copy of the pixels as they were before filtering, in a buffer of its own made with
// createImageBuffer and filled with putImage; buffer is null when it could not be made.
struct UnfilteredCopy {
    ImageBuffer* buffer = nullptr;

    UnfilteredCopy(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel);
    ~UnfilteredCopy() { destroyImageBuffer(buffer); }
    UnfilteredCopy(const UnfilteredCopy&) = delete;
    UnfilteredCopy& operator=(const UnfilteredCopy&) = delete;
};

}  // namespace kst
