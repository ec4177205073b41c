/*
 * Mixes 32-bit pixels bilinearly, a row at a time. Callers fetch a table of three loops from
 * bilinearRowLoops, which picks AVX2 or plain code on its first call and keeps that choice. The
 * plain loops do all their arithmetic in mixPixels, so rounding is settled in one place.
 */
#include "kst/imaging/bilinear_rows.h"

#include <cmath>

namespace kst {

namespace {

void plainColumns(uint32_t* out, const uint32_t* row, const BilinearColumn* columns, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const BilinearColumn& c = columns[i];
        // The second pixel is read even when its weight is 0, so its index must still lie inside
        // the row.
        out[i] = mixPixels(row[c.first], row[c.second], c.keep, c.take);
    }
}

void plainRows(uint32_t* out, const uint32_t* top, const uint32_t* bottom, int32_t count, double keep, double take) {
    for (int32_t i = 0; i < count; ++i) out[i] = mixPixels(top[i], bottom[i], keep, take);
}

// floor(s) ≥ 0 and floor(s) + 1 < size hold exactly when 0 ≤ s < size − 1; NaN fails both.
void plainPoints(uint32_t* out, const double* points, int32_t count, const SampledImage& image) {
    const double xLimit = image.width - 1, yLimit = image.height - 1;
    for (int32_t i = 0; i < count; ++i) {
        const double sx = points[2 * i], sy = points[2 * i + 1];
        if (!(sx >= 0 && sx < xLimit && sy >= 0 && sy < yLimit)) continue;
        // With negatives and NaN skipped, truncation equals the floor: 2.75 gives x0 = 2 and tx =
        // 0.75.
        const auto x0 = static_cast<int32_t>(sx), y0 = static_cast<int32_t>(sy);
        const double tx = sx - x0, ty = sy - y0;
        const auto* top = reinterpret_cast<const uint32_t*>(image.pixels + y0 * image.pitch) + x0;
        const auto* bottom = reinterpret_cast<const uint32_t*>(image.pixels + (y0 + 1) * image.pitch) + x0;
        // Each row's mix is rounded before the vertical one: 0, 1 over 1, 1 at halves gives 0 and
        // 1, then 0, where a single rounding of 0.75 would give 1.
        out[i] = mixPixels(mixPixels(top[0], top[1], 1 - tx, tx), mixPixels(bottom[0], bottom[1], 1 - tx, tx), 1 - ty, ty);
    }
}

BilinearRowLoops chooseFastest() {
    BilinearRowLoops loops = plainBilinearRowLoops();
    if (const BilinearRowLoops faster = avx2BilinearRowLoops(); faster.rows) loops = faster;
    return loops;
}

}  // namespace

uint32_t mixPixels(uint32_t a, uint32_t b, double keep, double take) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double mixed = static_cast<double>((a >> shift) & 0xFF) * keep + static_cast<double>((b >> shift) & 0xFF) * take;
        // A mix above 255 would spill into the next byte, so weights must be non-negative and sum
        // to 1.
        result |= static_cast<uint32_t>(std::nearbyint(mixed)) << shift;
    }
    return result;
}

BilinearRowLoops plainBilinearRowLoops() { return {plainColumns, plainRows, plainPoints}; }

const BilinearRowLoops& bilinearRowLoops() {
    static const BilinearRowLoops loops = chooseFastest();
    return loops;
}

}  // namespace kst
