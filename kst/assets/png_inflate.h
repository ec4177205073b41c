#pragma once
// The image data's zlib stream, inflated in pieces straight from the IDAT chunks (in file
// order, wherever they stand) as the rows are decoded. Accepted only when the stream is valid
// to its check value, ends, and gives exactly the bytes the image needs.

#include <zlib.h>

#include <cstdint>

#include "kst/assets/png_decoder.h"

namespace kst {

struct PngInflater {
    z_stream stream{};
    int32_t nextChunk = 0;  // where the search for the next IDAT chunk starts
    int32_t started = 0;
    int32_t ended = 0;

    PngInflater() = default;
    ~PngInflater();
    PngInflater(const PngInflater&) = delete;
    PngInflater& operator=(const PngInflater&) = delete;
};

int32_t pngInflateBegin(PngInflater& inflater);
// Fills `out` with the next `size` bytes; non-zero when the stream cannot give them.
int32_t pngInflate(PngInflater& inflater, const PngDecoder& decoder, uint8_t* out, uint32_t size);
// Non-zero unless the stream ends with no byte after those already taken.
int32_t pngInflateFinish(PngInflater& inflater, const PngDecoder& decoder);

}  // namespace kst
