#pragma once
// Writing PNG: 32-bit images (0xAARRGGBB words) out as 8-bit RGBA or RGB PNG data. Rows are
// filtered one by one with the filter whose bytes, read as signed, add up to the least (ties
// to the lower filter type); the image data is deflated by libdeflate in one zlib stream.
// Files are written under a temporary name beside the path and renamed over it, so a reader
// never sees half a file.

#include <cstdint>
#include <vector>

#include "platform/image_buffer.h"

namespace kst {

// What a written file keeps of each pixel.
enum PngChannels : int32_t {
    PNG_WRITE_RGBA = 4,  // colour type 6: alpha kept
    PNG_WRITE_RGB = 3,   // colour type 2: alpha dropped, as for the window, which shows none
};

// Largest image written: a side of PNG_MAX_DIMENSION (the decoder's limit, so every written
// file reads back) and at most PNG_MAX_BLOCK_SIZE bytes of filtered rows.

// The PNG data of `image`; empty on failure, with pngWriteFailureReason() saying why.
std::vector<uint8_t> encodePng(const ImageBuffer* image, PngChannels channels = PNG_WRITE_RGBA);

// Writes `image` to `path`: -1 on success, 0 on failure (nothing is left at `path` that was
// not there before). An existing device or pipe (such as /dev/full) is written in place.
int32_t savePng(const ImageBuffer* image, const char* path, PngChannels channels = PNG_WRITE_RGBA);

// Why the last encodePng or savePng on this thread failed, as a short English phrase such as
// "the image has no pixels" or "the disk is full"; "" after a success.
const char* pngWriteFailureReason();

}  // namespace kst
