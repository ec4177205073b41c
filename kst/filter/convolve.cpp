#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "kst/filter/convolve_rows.h"
#include "kst/filter/routines.h"
#include "kst/math/rounding.h"
#include "platform/common/workers.h"

namespace kst {

namespace {

// The two original rows above the one being written.
struct SavedRows {
    uint8_t* above = nullptr;
    uint8_t* current = nullptr;

    explicit SavedRows(size_t rowBytes)
        : above(static_cast<uint8_t*>(std::malloc(rowBytes))), current(static_cast<uint8_t*>(std::malloc(rowBytes))) {}
    ~SavedRows() {
        std::free(above);
        std::free(current);
    }
    SavedRows(const SavedRows&) = delete;
    SavedRows& operator=(const SavedRows&) = delete;
};

// The weighted sum of one channel over the 3 × 3 block around column x. It wraps like
// 32-bit integer arithmetic instead of overflowing for extreme weights.
int32_t weightedSum(const uint8_t* const rows[3], int32_t x, int32_t channel, const int32_t* weights) {
    uint32_t sum = 0;
    for (int32_t dx = -1; dx <= 1; ++dx) {
        const int32_t offset = (x + dx) * 4 + channel;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            sum += static_cast<uint32_t>(rows[dy + 1][offset]) * static_cast<uint32_t>(weights[3 * (dx + 1) + (dy + 1)]);
        }
    }
    return static_cast<int32_t>(sum);
}

// The rule's output byte for one weighted sum.
uint8_t outputByte(int32_t sum, double divisor, double bias) {
    const double value = sum / divisor + bias;
    // Clamping before rounding gives the same byte and keeps the value small.
    const double clamped = value < 0 ? 0 : value > 255 ? 255 : value;
    return static_cast<uint8_t>(roundHalfEven(clamped));
}

// Every output byte of a kernel whose sums stay in a small range, indexed by the sum: the
// division and rounding are done once per possible sum instead of once per byte.
struct OutputTable {
    int32_t lowest = 0;
    std::vector<uint8_t> bytes;

    OutputTable(const ConvolutionKernel& kernel, int32_t low, int32_t high) : lowest(low) {
        bytes.resize(static_cast<size_t>(high - low) + 1);
        for (int32_t sum = low; sum <= high; ++sum)
            bytes[static_cast<size_t>(sum - low)] = outputByte(sum, kernel.divisor, kernel.bias);
    }
};

// The lowest and highest sums the weights reach on bytes 0…255; false when the span is
// too wide for a table (or a sum could wrap).
bool sumRange(const ConvolutionKernel& kernel, int32_t& low, int32_t& high) {
    int64_t lowest = 0, highest = 0;
    for (const int32_t weight : kernel.weights) (weight < 0 ? lowest : highest) += int64_t{weight} * 255;
    if (highest - lowest > CONVOLUTION_TABLE_LIMIT) return false;
    low = static_cast<int32_t>(lowest);
    high = static_cast<int32_t>(highest);
    return true;
}

void convolveAnyKernel(uint8_t* out, const uint8_t* const rows[3], int32_t width, const ConvolutionKernel& kernel) {
    for (int32_t x = 1; x < width - 1; ++x)
        for (int32_t channel = 0; channel < 3; ++channel)
            out[x * 4 + channel] = outputByte(weightedSum(rows, x, channel, kernel.weights), kernel.divisor, kernel.bias);
}

}  // namespace

void convolveTableRowPlain(uint8_t* out, const uint8_t* const rows[3], int32_t width, const int32_t* weights,
                           const uint8_t* table, int32_t lowest) {
    for (int32_t x = 1; x < width - 1; ++x)
        for (int32_t channel = 0; channel < 3; ++channel)
            out[x * 4 + channel] = table[weightedSum(rows, x, channel, weights) - lowest];
}

namespace {

// One run of output rows first…end − 1. Row y is written only after the original rows y − 1
// and y were saved, and row y + 1 is still untouched, so two saved rows give every output
// its unfiltered neighbours; the rows just outside the run come as copies taken before any
// run started, since the runs beside it may be writing them.
struct ConvolutionRun {
    uint8_t* pixels;
    int32_t width, pitch;
    const ConvolutionKernel& kernel;
    const OutputTable* table;  // null: no table
    ConvolveTableRow tableRow;

    void rows(int32_t first, int32_t end, const uint8_t* originalAbove, const uint8_t* originalBelow) const {
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        SavedRows saved(rowBytes);
        if (!saved.above || !saved.current) return;
        std::memcpy(saved.above, originalAbove, rowBytes);
        std::memcpy(saved.current, row(first), rowBytes);
        for (int32_t y = first; y < end; ++y) {
            uint8_t* out = row(y);
            const uint8_t* const around[3] = {saved.above, saved.current, y + 1 < end ? row(y + 1) : originalBelow};
            if (table)
                tableRow(out, around, width, kernel.weights, table->bytes.data(), table->lowest);
            else
                convolveAnyKernel(out, around, width, kernel);
            std::swap(saved.above, saved.current);
            if (y + 1 < end) std::memcpy(saved.current, row(y + 1), rowBytes);
        }
    }
    uint8_t* row(int32_t y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
};

}  // namespace

void convolvePixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                    const void* param) {
    if (!holdsFourBytePixels(pixels, width, height, bytesPerPixel) || !param) return;
    const auto& kernel = *static_cast<const ConvolutionKernel*>(param);
    if (kernel.divisor == 0 || width < 3 || height < 3) return;

    int32_t low = 0, high = 0;
    const bool tabled = sumRange(kernel, low, high);
    const OutputTable table = tabled ? OutputTable(kernel, low, high) : OutputTable(kernel, 0, -1);
    const ConvolutionRun run{pixels, width, pitch, kernel, tabled ? &table : nullptr, convolveTableRowFor(low, high)};

    // The inner rows 1…height − 2 in one run per worker, with the original rows around each.
    const int64_t work = int64_t{width} * height;
    const int32_t inner = height - 2;
    const int32_t runs = std::min(worthSplitting(work) ? workerCount() : 1, inner);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> around(rowBytes * 2 * static_cast<size_t>(runs));
    auto runStart = [&](int32_t i) { return 1 + static_cast<int32_t>(int64_t{inner} * i / runs); };
    for (int32_t i = 0; i < runs; ++i) {
        std::memcpy(around.data() + rowBytes * (2 * i), run.row(runStart(i) - 1), rowBytes);
        std::memcpy(around.data() + rowBytes * (2 * i + 1), run.row(runStart(i + 1)), rowBytes);
    }
    forRowBands(runs, work, [&](int32_t first, int32_t end) {
        for (int32_t i = first; i < end; ++i)
            run.rows(runStart(i), runStart(i + 1), around.data() + rowBytes * (2 * i), around.data() + rowBytes * (2 * i + 1));
    });
}

// Rows above weigh +1 and rows below −1, lifted to mid-grey.
void embossPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                  const void*) {
    const ConvolutionKernel emboss{{1, 0, -1, 1, 0, -1, 1, 0, -1}, 127, 1};
    convolvePixels(pixels, width, height, bytesPerPixel, pitch, &emboss);
}

// The 3 × 3 mean with the centre weighed `centre` times; a larger centre blurs less, and a
// centre of −8 makes the divisor 0, which changes nothing.
void blurPixels(uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch,
                const void* param) {
    const int32_t centre = intParam(param, 1);
    const auto divisor = static_cast<int32_t>(static_cast<uint32_t>(centre) + 8u);
    const ConvolutionKernel blur{{1, 1, 1, 1, centre, 1, 1, 1, 1}, 0, divisor};
    convolvePixels(pixels, width, height, bytesPerPixel, pitch, &blur);
}

}  // namespace kst
