#pragma once
// The image data's zlib stream, inflated two ways. libdeflate inflates the whole stream at
// once (pngInflateWhole); where it refuses, the stream is inflated again in pieces by zlib,
// straight from the IDAT chunks (in file order, wherever they stand) as the rows are decoded,
// which gives zlib's own verdict and the reason for a refusal. A stream is accepted when zlib's
// uncompress would accept it and give the bytes the image needs: a valid zlib header without
// a preset dictionary, deflate data that end, the right Adler-32 check value after them, and
// exactly the expected number of bytes. libdeflate is laxer than zlib in a few things no
// encoder writes, and a stream that needs them and still carries the right check value is
// accepted: more than 286 literal/length or 30 distance codes declared, a code-length repeat
// running past the last length, literal/length symbols 286 and 287 or distance symbols 30 and
// 31 in a fixed-code block, the unused codeword of a one-codeword code, and a distance under an
// empty distance code (tests/fuzz/inflate_fuzz.cpp counts them). In the streaming inflater zlib
// inflates the deflate data; the header and the check value are handled here, the check with
// a vector Adler-32 on each block while it is still in the cache.

#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "kst/png/decoder.h"

namespace kst {

struct PngInflater {
    z_stream stream{};
    int32_t nextChunk = 0;  // where the search for the next IDAT chunk starts
    int32_t started = 0;
    int32_t ended = 0;      // the deflate data have ended
    uint32_t check = 1;     // Adler-32 of everything inflated so far

    PngInflater() = default;
    ~PngInflater();
    PngInflater(const PngInflater&) = delete;
    PngInflater& operator=(const PngInflater&) = delete;
};

// Inflates the whole stream into `out`; true only when it gives exactly `size` bytes and is
// valid to the end of its check value (bytes after that are ignored). False also when memory
// runs short: the streaming inflater needs less.
bool pngInflateWhole(const PngDecoder& decoder, uint8_t* out, uint32_t size);

// Reads and checks the zlib header.
PngRefusal pngInflateBegin(PngInflater& inflater, const PngDecoder& decoder);
// Fills `out` with the next `size` bytes; refuses when the stream cannot give them.
PngRefusal pngInflate(PngInflater& inflater, const PngDecoder& decoder, uint8_t* out, uint32_t size);
// Refuses unless the deflate data end with no byte after those already taken and the check
// value follows them.
PngRefusal pngInflateFinish(PngInflater& inflater, const PngDecoder& decoder);

uint32_t pngAdler32(uint32_t adler, const uint8_t* data, size_t length);

}  // namespace kst
