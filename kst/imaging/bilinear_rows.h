#pragma once
// Bilinear sampling one step at a time, over whole rows: every byte of a pixel (alpha, red,
// green, blue alike) becomes [a × keep + b × take], in double precision, rounded to the
// nearest integer with halves to even. Resizing mixes each source row along x and then
// the two rows along y; the smooth remap of the filters mixes the same way.
// The plain loops hold the rule; the AVX2 ones compute the same doubles four bytes at a time.

#include <cstddef>
#include <cstdint>

#include "platform/cpu.h"

namespace kst {

// The rule for one pixel.
uint32_t mixPixels(uint32_t a, uint32_t b, double keep, double take);

// The pixels bilinear points are sampled from.
struct SampledImage {
    const uint8_t* pixels;
    ptrdiff_t pitch;
    int32_t width, height;
};

// Where one output column reads from and how much of each.
struct BilinearColumn {
    int32_t first, second;
    double keep, take;
};

struct BilinearRowLoops {
    // out[i] = mixPixels(row[columns[i].first], row[columns[i].second], columns[i].keep, columns[i].take)
    void (*columns)(uint32_t* out, const uint32_t* row, const BilinearColumn* columns, int32_t count);
    // out[i] = mixPixels(top[i], bottom[i], keep, take)
    void (*rows)(uint32_t* out, const uint32_t* top, const uint32_t* bottom, int32_t count, double keep, double take);
    // For each point (x, y) = (points[2i], points[2i + 1]): with x0, y0 its floors and tx, ty
    // the rests, out[i] = mixPixels(mixPixels(p(x0, y0), p(x0 + 1, y0), 1 − tx, tx),
    // mixPixels(p(x0, y0 + 1), p(x0 + 1, y0 + 1), 1 − tx, tx), 1 − ty, ty) from the 4-byte
    // pixels of `image`; out[i] is left alone where the four would not all lie inside.
    void (*points)(uint32_t* out, const double* points, int32_t count, const SampledImage& image);
};

// The fastest loops this processor runs (the plain ones under KESTRUNE_NO_SIMD).
const BilinearRowLoops& bilinearRowLoops();

// The plain loops, and the AVX2 ones (null members where the processor lacks AVX2).
BilinearRowLoops plainBilinearRowLoops();
BilinearRowLoops avx2BilinearRowLoops();

}  // namespace kst
