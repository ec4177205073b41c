#pragma once
// Image filters: nineteen in-place changes of an image's 4-byte pixels — per-channel colour
// adjustments, resampling through a per-pixel map of source coordinates, 3 × 3
// convolutions and a routine of the caller's.

#include <cstdint>
#include <cstdlib>

#include "kst/imaging/image.h"

namespace kst {

enum ImageFilter : int32_t {
    FILTER_INVERT = 1,
    FILTER_GRAYSCALE = 2,
    FILTER_BRIGHTNESS = 3,     // int32_t amount, clamped to −100…100
    FILTER_CONTRAST = 4,       // int32_t amount, clamped to −100…100
    FILTER_RED_ONLY = 5,
    FILTER_GREEN_ONLY = 6,
    FILTER_BLUE_ONLY = 7,
    FILTER_COLORIZE = 8,       // Color: red, green, blue added as signed offsets
    FILTER_REMAP = 9,          // PixelMap
    FILTER_REMAP_SMOOTH = 10,  // SubpixelMap
    FILTER_FLIP = 11,          // int32_t FLIP_HORIZONTAL | FLIP_VERTICAL
    FILTER_CONVOLVE = 12,      // ConvolutionKernel
    FILTER_EMBOSS = 13,
    FILTER_BLUR = 14,          // int32_t centre weight, optional (1)
    FILTER_WAVE = 15,          // int32_t amplitude in pixels, optional (10); low 16 bits, signed
    FILTER_SWIRL = 16,         // double twist in radians per pixel from the centre, optional (0.05)
    FILTER_JITTER = 17,        // int32_t spread in pixels, optional (5); low 16 bits, signed
    FILTER_TILES = 18,         // int32_t tile size in pixels, optional (10); low 16 bits, signed
    FILTER_CUSTOM = 19,        // anything: handed to the caller's routine unchanged
};

inline constexpr int32_t FLIP_HORIZONTAL = 1;
inline constexpr int32_t FLIP_VERTICAL = 2;

// For every destination pixel, in row order (entry x + width × y), the point of the
// unfiltered image it is taken from. A PixelMap names whole pixels; a SubpixelMap points
// anywhere and is sampled bilinearly.
template <typename Coordinate>
struct CoordinateMap {
    struct Entry {
        Coordinate x;
        Coordinate y;
    };

    int32_t width = 0;
    int32_t height = 0;
    Entry* entries = nullptr;  // owned; null when the map could not be allocated

    CoordinateMap(int32_t width, int32_t height);
    ~CoordinateMap() { std::free(entries); }
    CoordinateMap(const CoordinateMap&) = delete;
    CoordinateMap& operator=(const CoordinateMap&) = delete;
};

using PixelMap = CoordinateMap<int32_t>;
using SubpixelMap = CoordinateMap<double>;

extern template struct CoordinateMap<int32_t>;
extern template struct CoordinateMap<double>;

// weights[3 × (dx + 1) + (dy + 1)] weighs the neighbour at (dx, dy): the left column top
// to bottom, then the middle column, then the right one.
struct ConvolutionKernel {
    int32_t weights[9];
    int32_t bias;
    int32_t divisor;
};

// pixels: the first byte of the first row, 32 bytes past the start of an ImageBuffer whose
// header describes the same width, height and depth (the map filters copy the image
// through that buffer).
using PixelFilter = void (*)(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                             const void* param);

// Filters the image in place. Images without pixels or with pixels other than 4 bytes wide
// stay unchanged (the custom routine alone sees every depth), and so do kinds outside
// 1…19. A null param selects the default of an optional parameter; a missing required one
// changes nothing.
void applyFilter(Image& image, int32_t kind, const void* param = nullptr, PixelFilter custom = nullptr);

// Each destination pixel becomes the pixel its PixelMap entry names in the unfiltered
// image. Entries outside the image leave their pixel unchanged.
void remapPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                 const void* map);
// Each destination pixel becomes the bilinear sample of the unfiltered image at its
// SubpixelMap entry; where that needs a pixel outside the image it stays unchanged.
void remapPixelsSmooth(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                       const void* map);
// Convolves red, green and blue of every pixel but the one-pixel border with a
// ConvolutionKernel; alpha stays. A divisor of 0 changes nothing.
void convolvePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                    const void* kernel);

}  // namespace kst
