#pragma once
// Exact area coverage of filled outlines, for the shapes and the smooth sprite edges. Edges
// are added one by one into a box of pixels; each pixel's cell gathers the signed area the
// edges leave to their right within it, and the cell beside it the rest of their height, so
// a running sum along a row gives, for every pixel, the integral of the winding number over
// its square. Its magnitude, limited to 1, is the pixel's coverage under the non-zero rule:
// exact for any outline that does not overlap itself, the area of the union counted once
// where whole pixels are overlapped.
//
// The cells live in one buffer per thread that grows and is never given back, so drawing
// allocates nothing once it has drawn its largest shape. Cells are cleared as they are read,
// so every begun accumulation must be resolved.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kst/math/geometry.h"

namespace kst::draw2d {

struct Coverage {
    int32_t left = 0, top = 0, width = 0, height = 0;  // the box, in target pixels
    std::vector<float> cells;                          // (width + 2) per row, zero between draws
    std::vector<int32_t> firstCell, lastCell;          // the touched cells of each row
    std::vector<float> row;                            // one row's coverage, handed to the visitor
};

// The thread's accumulator.
Coverage& coverageScratch();

// The smallest box around some points; false when there are none or one is not finite.
struct Bounds {
    double minX, minY, maxX, maxY;
};
bool boundsOf(const PointD* points, int32_t count, Bounds& bounds);

// Begins with the bounds grown to whole pixels and clipped to the target's width × height;
// false (and nothing begun) when they miss the target.
bool beginCoverage(Coverage& coverage, const Bounds& bounds, int32_t targetWidth, int32_t targetHeight);
// The same for the bounds of the points, false as well when they are not all finite.
bool beginCoverage(Coverage& coverage, const PointD* points, int32_t count, int32_t targetWidth, int32_t targetHeight);

// One straight edge, in target coordinates; parts outside the box count as they should for
// the pixels inside it.
void addEdge(Coverage& coverage, PointD from, PointD to);
// A closed outline: every point joined to the next and the last to the first.
void addOutline(Coverage& coverage, const PointD* points, int32_t count);

// Calls visit(y, x, count, coverage) for each row's run of touched pixels (coverage 0…1 for
// the pixels x … x + count − 1 of target row y), clearing the cells as it goes.
template <typename Visit> void resolveCoverage(Coverage& coverage, Visit&& visit) {
    const int32_t stride = coverage.width + 2;
    for (int32_t y = 0; y < coverage.height; ++y) {
        const int32_t first = coverage.firstCell[y], last = coverage.lastCell[y];
        if (first > last) continue;
        float* cells = coverage.cells.data() + static_cast<size_t>(y) * stride;
        float sum = 0;
        const int32_t end = last < coverage.width ? last + 1 : coverage.width;
        for (int32_t x = first; x < end; ++x) {
            sum += cells[x];
            const float magnitude = sum < 0 ? -sum : sum;
            coverage.row[x - first] = magnitude < 1 ? magnitude : 1;
        }
        for (int32_t x = first; x <= last; ++x) cells[x] = 0;
        coverage.firstCell[y] = stride;
        coverage.lastCell[y] = -1;
        if (end > first) visit(coverage.top + y, coverage.left + first, end - first, coverage.row.data());
    }
}

}  // namespace kst::draw2d
