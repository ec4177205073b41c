#include "kst/imaging/bilinear_rows.h"

#include <cmath>

namespace kst {

namespace {

void plainColumns(uint32_t* out, const uint32_t* row, const BilinearColumn* columns, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        const BilinearColumn& c = columns[i];
        out[i] = mixPixels(row[c.first], row[c.second], c.keep, c.take);
    }
}

void plainRows(uint32_t* out, const uint32_t* top, const uint32_t* bottom, int32_t count, double keep, double take) {
    for (int32_t i = 0; i < count; ++i) out[i] = mixPixels(top[i], bottom[i], keep, take);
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
        result |= static_cast<uint32_t>(std::nearbyint(mixed)) << shift;
    }
    return result;
}

BilinearRowLoops plainBilinearRowLoops() { return {plainColumns, plainRows}; }

const BilinearRowLoops& bilinearRowLoops() {
    static const BilinearRowLoops loops = chooseFastest();
    return loops;
}

}  // namespace kst
