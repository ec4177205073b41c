#include "kst/imaging/resize.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "kst/imaging/bilinear_rows.h"
#include "platform/common/workers.h"
#include "platform/pixels/buffer_fill.h"

// The rule samples every destination pixel on its own, column by column. Nothing depends
// on the order, so the work goes row by row instead, with each axis's positions computed
// once: a destination row that reads the same source row as the one above it is a copy of
// it, and bilinear sampling mixes each source row along x once for every row that uses it.

namespace kst {

namespace {

// The source column or row nearest to `position`, ties to even, limited to the last one.
int32_t nearestIndex(double position, int32_t size) {
    // Growing 2 columns to 4 gives positions 0, 0.5, 1 and 1.5, which round to 0, 0, 1 and 2; the
    // limit turns that 2 into 1, the last column.
    return static_cast<int32_t>(std::min(std::nearbyint(position), static_cast<double>(size - 1)));
}

std::vector<int32_t> nearestIndices(int32_t count, double scale, int32_t size) {
    std::vector<int32_t> indices(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) indices[i] = nearestIndex(i * scale, size);
    return indices;
}

void copyPixel(uint8_t* to, const uint8_t* from, size_t size) {
    if (size == 4)
        std::memcpy(to, from, 4);
    else
        std::memcpy(to, from, size);
}

void resampleNearest(ImageBuffer& target, const ImageBuffer& source, double scaleX, double scaleY) {
    const std::vector<int32_t> columns = nearestIndices(target.width, scaleX, source.width);
    const std::vector<int32_t> rows = nearestIndices(target.height, scaleY, source.height);
    const auto size = static_cast<size_t>(source.bytesPerPixel);
    forRowBands(target.height, int64_t{target.width} * target.height / COPY_WORK_SHARE, [&](int32_t first, int32_t end) {
        for (int32_t y = first; y < end; ++y) {
            uint8_t* out = target.row(y);
            if (y > first && rows[y] == rows[y - 1]) {
                std::memcpy(out, target.row(y - 1), target.width * size);
                continue;
            }
            const uint8_t* in = source.row(rows[y]);
            if (size == 4) {
                auto* words = reinterpret_cast<uint32_t*>(out);
                const auto* from = reinterpret_cast<const uint32_t*>(in);
                for (int32_t x = 0; x < target.width; ++x) words[x] = from[columns[x]];
            } else {
                for (int32_t x = 0; x < target.width; ++x) copyPixel(out + x * size, in + columns[x] * size, size);
            }
        }
    });
}

// The two neighbouring source indices around `position` and the fraction between them.
BilinearColumn neighboursOf(double position, int32_t size) {
    const double first = std::floor(position);
    const int32_t index = static_cast<int32_t>(first);
    const int32_t last = size - 1;
    const double fraction = position - first;
    return {std::min(index, last), std::min(index + 1, last), 1 - fraction, fraction};
}

std::vector<BilinearColumn> neighbourTable(int32_t count, double scale, int32_t size) {
    std::vector<BilinearColumn> table(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) table[i] = neighboursOf(i * scale, size);
    return table;
}

// Source rows mixed along x, the two most recent kept: the destination rows walk down the
// source, so each is made once.
class MixedRows {
public:
    MixedRows(const ImageBuffer& source, const std::vector<BilinearColumn>& columns)
        : source(source), columns(columns), mixed{std::vector<uint32_t>(columns.size()), std::vector<uint32_t>(columns.size())} {}

    const uint32_t* row(int32_t sourceRow) {
        for (int i = 0; i < 2; ++i)
            if (made[i] == sourceRow) return mixed[i].data();
        const int i = made[0] < made[1] ? 0 : 1;  // the older one
        bilinearRowLoops().columns(mixed[i].data(), reinterpret_cast<const uint32_t*>(source.row(sourceRow)),
                                   columns.data(), static_cast<int32_t>(columns.size()));
        made[i] = sourceRow;
        return mixed[i].data();
    }

private:
    const ImageBuffer& source;
    const std::vector<BilinearColumn>& columns;
    std::vector<uint32_t> mixed[2];
    int32_t made[2] = {-1, -1};
};

void resampleBilinear(ImageBuffer& target, const ImageBuffer& source, double scaleX, double scaleY) {
    const std::vector<BilinearColumn> columns = neighbourTable(target.width, scaleX, source.width);
    const std::vector<BilinearColumn> rows = neighbourTable(target.height, scaleY, source.height);
    // Bands of destination rows, each with rows of its own mixed along x.
    forRowBands(target.height, int64_t{target.width} * target.height, [&](int32_t first, int32_t end) {
        MixedRows mixed(source, columns);
        for (int32_t y = first; y < end; ++y) {
            auto* out = reinterpret_cast<uint32_t*>(target.row(y));
            const BilinearColumn& row = rows[y];
            const uint32_t* top = mixed.row(row.first);
            if (row.take == 0) {  // [top × 1 + bottom × 0] is top itself
                std::memcpy(out, top, target.width * sizeof(uint32_t));
                continue;
            }
            bilinearRowLoops().rows(out, top, mixed.row(row.second), target.width, row.keep, row.take);
        }
    });
}

// 5-6-5 pixels mix field by field under the same rule; palette indices cannot be mixed
// and are sampled by nearest neighbour.
uint32_t mixFields(uint32_t a, uint32_t b, double keep, double take) {
    uint32_t result = 0;
    for (const auto& [shift, mask] : {std::pair{0, 0x1Fu}, std::pair{5, 0x3Fu}, std::pair{11, 0x1Fu}}) {
        const double mixed = static_cast<double>((a >> shift) & mask) * keep + static_cast<double>((b >> shift) & mask) * take;
        result |= static_cast<uint32_t>(std::nearbyint(mixed)) << shift;
    }
    return result;
}

uint32_t pixel16(const ImageBuffer& buffer, int32_t x, int32_t y) {
    return reinterpret_cast<const uint16_t*>(buffer.row(y))[x];
}

void resampleBilinear16(ImageBuffer& target, const ImageBuffer& source, double scaleX, double scaleY) {
    for (int32_t y = 0; y < target.height; ++y) {
        const BilinearColumn row = neighboursOf(y * scaleY, source.height);
        for (int32_t x = 0; x < target.width; ++x) {
            const BilinearColumn c = neighboursOf(x * scaleX, source.width);
            const uint32_t top = mixFields(pixel16(source, c.first, row.first), pixel16(source, c.second, row.first), c.keep, c.take);
            const uint32_t bottom =
                mixFields(pixel16(source, c.first, row.second), pixel16(source, c.second, row.second), c.keep, c.take);
            reinterpret_cast<uint16_t*>(target.row(y))[x] = static_cast<uint16_t>(mixFields(top, bottom, row.keep, row.take));
        }
    }
}

void resample(ImageBuffer& target, const ImageBuffer& source, int32_t flags) {
    const double scaleX = static_cast<double>(source.width) / target.width;
    const double scaleY = static_cast<double>(source.height) / target.height;
    if (!(flags & RESIZE_BILINEAR) || source.bytesPerPixel == 1)
        resampleNearest(target, source, scaleX, scaleY);
    else if (source.bytesPerPixel == 4)
        resampleBilinear(target, source, scaleX, scaleY);
    else
        resampleBilinear16(target, source, scaleX, scaleY);
}

}  // namespace

// The old buffer itself is the full copy the pixels are sampled from: nothing else reads
// or writes it before it goes.
void resize(Image& image, int32_t w, int32_t h, int32_t flags) {
    if (!image.buffer) return;
    ImageBuffer* original = std::exchange(image.buffer, nullptr);
    release(image);
    const bool scaled = (flags & RESIZE_SCALE_CONTENT) == RESIZE_SCALE_CONTENT;
    const int32_t depth = original->bytesPerPixel * 8;
    ImageBuffer* buffer = scaled ? createImageBufferToWrite(w, h, IMAGE_BLANK_COLOUR, depth)
                                 : createImageBuffer(w, h, IMAGE_BLANK_COLOUR, depth, 0);
    if (buffer) {
        attachBuffer(image, buffer);
        if (scaled) resample(*buffer, *original, flags);
    }
    destroyImageBuffer(original);
}

}  // namespace kst
