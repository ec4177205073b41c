// Nearest-neighbour scaling as the zooms draw it, in two forms with the same pixels: one
// draw call per covered pixel (the reference), and whole rows from two maps: each row a
// gather through the column map, or a copy of the row above when both take the same source
// row. A 640 × 480 zoom frame takes about 1 ms with the draw calls, a tenth of that with rows.
// Under the zooms the still picture is blended only around the box the rows overwrite.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kst/transition/kinds/running_state.h"
#include "platform/common/workers.h"

namespace kst {

namespace {

// W / max(w, 0.01): the scale stays finite when the extent reaches 0; NaN stays NaN.
double axisScale(int32_t size, double extent) { return size / std::max(extent, 0.01); }

// [extent − 1], the last draw along an axis; below 0 (or NaN) there is none.
double lastDraw(double extent) { return std::nearbyint(extent - 1); }

// The i-th draw lands at [position + i]: the sum rounded, not the rounded start plus i.
int32_t drawPosition(double position, int64_t i) { return transition::nearestPixel(position + static_cast<double>(i)); }

// floor(i · scale), held to what a source position can be.
int32_t sourceIndex(int64_t i, double scale) {
    const double index = std::floor(static_cast<double>(i) * scale);
    if (!(index >= 0)) return 0;
    return index < 2147483647.0 ? static_cast<int32_t>(index) : INT32_MAX;
}

// For each target column (or row), the source column (or row) that the last draw covering
// it leaves there, or -1.
struct ScaleMaps {
    std::vector<int32_t> columns, rows;
};

ScaleMaps& scaleMaps() {
    static ScaleMaps maps;
    return maps;
}

// Draw i covers its position and the next, from source index s and s + 1, both clamped into
// the source (so a draw at the source's last index covers one pixel only), and is clipped to
// the target. Returns the range of covered target indices, first > last when there is none.
struct Covered {
    int32_t first, last;
};

Covered mapAxis(int32_t* map, int32_t targetSize, double position, double extent, int32_t sourceSize) {
    std::fill(map, map + targetSize, -1);
    Covered covered{targetSize, -1};
    const double last = lastDraw(extent), scale = axisScale(sourceSize, extent);
    // Only draws landing on -1 … targetSize − 1 can reach the target, and positions grow with
    // i; one draw more on each side absorbs the rounding. Beyond 2^53 doubles no longer hold
    // every whole number, so such positions (which no tween reaches) draw nothing, as do the
    // positions a draw call would reject (infinite or NaN).
    const double firstDraw = std::max(0.0, std::ceil(-1.5 - position) - 1);
    const double lastUseful = std::min(last, std::floor(targetSize - 0.5 - position) + 1);
    if (!std::isfinite(position) || !(firstDraw <= lastUseful) || lastUseful > 9007199254740992.0) return covered;
    const int64_t sourceLast = int64_t{sourceSize} - 1;
    for (auto i = static_cast<int64_t>(firstDraw); i <= lastUseful; ++i) {
        const int64_t at = drawPosition(position, i);
        const int64_t s = sourceIndex(i, scale);
        const int64_t first = std::clamp<int64_t>(s, 0, sourceLast), end = std::clamp<int64_t>(s + 1, 0, sourceLast);
        for (int64_t d = 0; d <= end - first; ++d) {
            const int64_t to = at + d;
            if (to < 0 || to >= targetSize) continue;
            map[to] = static_cast<int32_t>(first + d);
            covered.first = std::min(covered.first, static_cast<int32_t>(to));
            covered.last = std::max(covered.last, static_cast<int32_t>(to));
        }
    }
    return covered;
}

// One target row from its source row through the column map, every covered column mapped.
void copyMapped(uint32_t* __restrict to, const uint32_t* __restrict from, const int32_t* columns, Covered across) {
    for (int32_t column = across.first; column <= across.last; ++column) to[column] = from[columns[column]];
}

// The same where some covered columns are unmapped (-1) and keep what the target has.
void copyMappedHoles(uint32_t* to, const uint32_t* from, const int32_t* columns, Covered across) {
    for (int32_t column = across.first; column <= across.last; ++column) {
        if (columns[column] >= 0) to[column] = from[columns[column]];
    }
}

void ensureSize(std::vector<int32_t>& map, int32_t size) {
    if (static_cast<int32_t>(map.size()) < size) map.resize(static_cast<size_t>(size));
}

}  // namespace

namespace transition {

void alphaDrawRegion(const Image& still, ImageBuffer* onto, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, still.width - 1);
    bottom = std::min(bottom, still.height - 1);
    if (left > right || top > bottom) return;
    putImage(onto, static_cast<float>(left), static_cast<float>(top), still.buffer, left, top, right - left,
             bottom - top, 1, PUT_ALPHA, 255, nullptr, nullptr);
}

void reserveScaleMaps(int32_t width, int32_t height) {
    ensureSize(scaleMaps().columns, width);
    ensureSize(scaleMaps().rows, height);
}

}  // namespace transition

void drawScaledPixelByPixel(const Image& image, Image& target, double x, double y, double w, double h) {
    const double scaleX = axisScale(image.width, w), scaleY = axisScale(image.height, h);
    const double lastI = lastDraw(w), lastJ = lastDraw(h);
    for (int64_t i = 0; i <= lastI; ++i) {
        for (int64_t j = 0; j <= lastJ; ++j)
            drawOnto(image, target, drawPosition(x, i), drawPosition(y, j), sourceIndex(i, scaleX),
                     sourceIndex(j, scaleY), 1, 1, BLEND_COPY);
    }
}

namespace {

// How drawScaled draws: nothing (what draw refuses, this refuses too), one draw call per
// pixel (anything but 4-byte pixels between two buffers), or whole rows from the maps.
enum class ScaledForm { NOTHING, PIXEL_BY_PIXEL, ROWS };

struct ScaledRows {
    const ImageBuffer* source = nullptr;
    ImageBuffer* onto = nullptr;
    Covered across{0, -1}, down{0, -1};
};

ScaledForm planScaled(const Image& image, Image& target, double x, double y, double w, double h, ScaledRows& rows) {
    if (!isDrawable(image)) return ScaledForm::NOTHING;
    const ImageBuffer* source = image.buffer;
    ImageBuffer* window = windowFramebuffer();
    ImageBuffer* onto = target.buffer ? target.buffer : window;
    if (!window || !onto || onto->bytesPerPixel != source->bytesPerPixel) return ScaledForm::NOTHING;
    if (source->bytesPerPixel != 4 || onto == source) return ScaledForm::PIXEL_BY_PIXEL;
    ScaleMaps& maps = scaleMaps();
    ensureSize(maps.columns, onto->width);
    ensureSize(maps.rows, onto->height);
    rows.source = source;
    rows.onto = onto;
    rows.across = mapAxis(maps.columns.data(), onto->width, x, w, source->width);
    rows.down = mapAxis(maps.rows.data(), onto->height, y, h, source->height);
    return ScaledForm::ROWS;
}

bool mapsEvery(const std::vector<int32_t>& map, Covered covered) {
    return std::all_of(map.begin() + covered.first, map.begin() + covered.last + 1, [](int32_t i) { return i >= 0; });
}

// A pixel is last written by the last column draw covering its column within the last row
// draw covering its row, so the picture is one lookup per axis.
void drawRows(const ScaledRows& plan, int32_t bandTop = 0, int32_t bandEnd = INT32_MAX) {
    const Covered across = plan.across;
    const Covered down{std::max(plan.down.first, bandTop), std::min(plan.down.last, bandEnd - 1)};
    if (across.first > across.last) return;
    const ScaleMaps& maps = scaleMaps();
    const int32_t* columns = maps.columns.data();
    const bool gapless = mapsEvery(maps.columns, across);
    const size_t rowBytes = static_cast<size_t>(across.last - across.first + 1) * sizeof(uint32_t);
    const uint32_t* previousRow = nullptr;  // the last target row written, while its source row repeats
    int32_t previousSourceRow = -1;
    for (int32_t row = down.first; row <= down.last; ++row) {
        const int32_t sourceRow = maps.rows[static_cast<size_t>(row)];
        if (sourceRow < 0) {
            previousRow = nullptr;
            continue;
        }
        auto* to = reinterpret_cast<uint32_t*>(plan.onto->row(row));
        const auto* from = reinterpret_cast<const uint32_t*>(plan.source->row(sourceRow));
        if (!gapless) {
            copyMappedHoles(to, from, columns, across);
        } else if (previousRow && sourceRow == previousSourceRow) {
            std::memcpy(to + across.first, previousRow + across.first, rowBytes);
        } else {
            copyMapped(to, from, columns, across);
        }
        previousRow = to;
        previousSourceRow = sourceRow;
    }
}

void drawPlanned(ScaledForm form, const ScaledRows& rows, const Image& image, Image& target, double x, double y,
                 double w, double h) {
    if (form == ScaledForm::PIXEL_BY_PIXEL) drawScaledPixelByPixel(image, target, x, y, w, h);
    if (form == ScaledForm::ROWS) drawRows(rows);
}

struct Band {
    int32_t top, end;
};

// The part within the band's rows.
void alphaDrawPart(const Image& still, ImageBuffer* onto, Band band, int32_t left, int32_t top, int32_t right,
                   int32_t bottom) {
    transition::alphaDrawRegion(still, onto, left, std::max(top, band.top), right, std::min(bottom, band.end - 1));
}

// Whether the scaled rows overwrite a whole box, so the still picture need only be blended
// around it.
bool drawsAround(const Image& still, const ScaledRows& rows) {
    const Covered across = rows.across, down = rows.down;
    const ScaleMaps& maps = scaleMaps();
    return isDrawable(still) && still.buffer != rows.onto && still.width == still.buffer->width &&
           still.height == still.buffer->height && across.first <= across.last && down.first <= down.last &&
           mapsEvery(maps.columns, across) && mapsEvery(maps.rows, down);
}

// The still picture blended around that box, within the band's rows.
void alphaDrawAround(const Image& still, const ScaledRows& rows, Band band) {
    const Covered across = rows.across, down = rows.down;
    const int32_t lastColumn = still.width - 1, lastRow = still.height - 1;
    alphaDrawPart(still, rows.onto, band, 0, 0, lastColumn, down.first - 1);
    alphaDrawPart(still, rows.onto, band, 0, down.first, across.first - 1, down.last);
    alphaDrawPart(still, rows.onto, band, across.last + 1, down.first, lastColumn, down.last);
    alphaDrawPart(still, rows.onto, band, 0, down.last + 1, lastColumn, lastRow);
}

}  // namespace

void drawScaled(const Image& image, Image& target, double x, double y, double w, double h) {
    ScaledRows rows;
    const ScaledForm form = planScaled(image, target, x, y, w, h, rows);
    drawPlanned(form, rows, image, target, x, y, w, h);
}

namespace transition {

void drawScaledOver(const Image& still, const Image& scaled, Image& target, double x, double y, double w, double h) {
    ScaledRows rows;
    const ScaledForm form = planScaled(scaled, target, x, y, w, h, rows);
    if (form != ScaledForm::ROWS || !drawsAround(still, rows)) {
        alphaDrawAt(still, target, 0, 0);
        drawPlanned(form, rows, scaled, target, x, y, w, h);
        return;
    }
    // Band by band of target rows, on the workers when the frame is large: each band's rows
    // are blended and then overwritten exactly as the whole frame's would be.
    const int32_t height = rows.onto->height;
    forRowBands(height, int64_t{rows.onto->width} * height, [&](int32_t first, int32_t end) {
        alphaDrawAround(still, rows, {first, end});
        drawRows(rows, first, end);
    });
}

}  // namespace transition

}  // namespace kst
