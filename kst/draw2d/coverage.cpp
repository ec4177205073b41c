#include "kst/draw2d/coverage.h"

#include <algorithm>
#include <cmath>

namespace kst::draw2d {

namespace {

// One row's piece of an edge, from x `a` to x `b` (box coordinates) over the signed height
// `h`: each column it crosses gets the part of the height that falls in it, as the area
// right of the edge in that pixel and the rest in the next cell.
void addRowPiece(Coverage& coverage, int32_t y, double a, double b, double h) {
    if (a > b) std::swap(a, b);
    float* cells = coverage.cells.data() + static_cast<size_t>(y) * (coverage.width + 2);
    const auto first = static_cast<int32_t>(std::floor(a));
    int32_t last = static_cast<int32_t>(std::floor(b));
    if (last > first && b == last) --last;  // an edge ending on a column's left side
    coverage.firstCell[y] = std::min(coverage.firstCell[y], first);
    coverage.lastCell[y] = std::max(coverage.lastCell[y], last + 1);
    if (first == last) {
        const double middle = (a + b) * 0.5 - first;
        cells[first] += static_cast<float>(h * (1 - middle));
        cells[first + 1] += static_cast<float>(h * middle);
        return;
    }
    const double heightPerColumn = h / (b - a);
    for (int32_t column = first; column <= last; ++column) {
        const double from = std::max(a, double(column)), to = std::min(b, double(column + 1));
        const double part = heightPerColumn * (to - from);
        const double middle = (from + to) * 0.5 - column;
        cells[column] += static_cast<float>(part * (1 - middle));
        cells[column + 1] += static_cast<float>(part * middle);
    }
}

// An edge already inside the box's rows (0 ≤ y ≤ height) and columns (0 ≤ x ≤ width).
void addInsideEdge(Coverage& coverage, double x0, double y0, double x1, double y1) {
    if (y0 == y1) return;
    const double sign = y1 > y0 ? 1 : -1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double slope = (x1 - x0) / (y1 - y0);
    const int32_t lastRow = std::min(coverage.height - 1, static_cast<int32_t>(std::ceil(y1)) - 1);
    for (auto y = static_cast<int32_t>(std::floor(y0)); y <= lastRow; ++y) {
        const double top = std::max(y0, double(y)), bottom = std::min(y1, double(y + 1));
        if (bottom <= top) continue;
        addRowPiece(coverage, y, x0 + (top - y0) * slope, x0 + (bottom - y0) * slope, sign * (bottom - top));
    }
}

// The part of an edge between two x values, with the parts left of the box laid along its
// left side (they still cover every pixel to their right) and the parts right of it along
// its right side (where nothing inside reads them).
void addClippedAcross(Coverage& coverage, double x0, double y0, double x1, double y1) {
    const double right = coverage.width;
    // Where the edge crosses the box's two sides, in order along it.
    double cuts[4] = {0, 1, 1, 1};
    int32_t n = 1;
    for (const double side : {0.0, right})
        if ((x0 < side) != (x1 < side)) cuts[n++] = (side - x0) / (x1 - x0);
    if (n == 3 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
    cuts[n++] = 1;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const double t0 = cuts[i], t1 = cuts[i + 1];
        if (t1 <= t0) continue;
        const double ya = y0 + (y1 - y0) * t0, yb = y0 + (y1 - y0) * t1;
        const double xa = std::clamp(x0 + (x1 - x0) * t0, 0.0, right);
        const double xb = std::clamp(x0 + (x1 - x0) * t1, 0.0, right);
        addInsideEdge(coverage, xa, ya, xb, yb);
    }
}

}  // namespace

Coverage& coverageScratch() {
    static thread_local Coverage coverage;
    return coverage;
}

bool boundsOf(const PointD* points, int32_t count, Bounds& bounds) {
    if (count <= 0) return false;
    bounds = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (int32_t i = 0; i < count; ++i) {
        const PointD p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        bounds.minX = std::min(bounds.minX, p.x), bounds.maxX = std::max(bounds.maxX, p.x);
        bounds.minY = std::min(bounds.minY, p.y), bounds.maxY = std::max(bounds.maxY, p.y);
    }
    return true;
}

bool beginCoverage(Coverage& coverage, const Bounds& bounds, int32_t targetWidth, int32_t targetHeight) {
    if (targetWidth <= 0 || targetHeight <= 0) return false;
    // The outline's part left of the target lies along the box's left side, so the box starts
    // at the target's left edge or the outline's, whichever is further right.
    const double left = std::max(0.0, std::floor(bounds.minX)), top = std::max(0.0, std::floor(bounds.minY));
    const double right = std::min(double(targetWidth), std::ceil(bounds.maxX));
    const double bottom = std::min(double(targetHeight), std::ceil(bounds.maxY));
    if (!(right > left && bottom > top)) return false;
    coverage.left = static_cast<int32_t>(left);
    coverage.top = static_cast<int32_t>(top);
    coverage.width = static_cast<int32_t>(right - left);
    coverage.height = static_cast<int32_t>(bottom - top);
    const size_t cells = static_cast<size_t>(coverage.width + 2) * coverage.height;
    if (coverage.cells.size() < cells) coverage.cells.resize(cells, 0.0f);
    if (coverage.firstCell.size() < static_cast<size_t>(coverage.height)) {
        coverage.firstCell.resize(coverage.height);
        coverage.lastCell.resize(coverage.height);
    }
    std::fill_n(coverage.firstCell.begin(), coverage.height, coverage.width + 2);
    std::fill_n(coverage.lastCell.begin(), coverage.height, -1);
    if (coverage.row.size() < static_cast<size_t>(coverage.width + 2)) coverage.row.resize(coverage.width + 2);
    return true;
}

bool beginCoverage(Coverage& coverage, const PointD* points, int32_t count, int32_t targetWidth, int32_t targetHeight) {
    Bounds bounds;
    return boundsOf(points, count, bounds) && beginCoverage(coverage, bounds, targetWidth, targetHeight);
}

void addEdge(Coverage& coverage, PointD from, PointD to) {
    const double x0 = from.x - coverage.left, y0 = from.y - coverage.top;
    const double x1 = to.x - coverage.left, y1 = to.y - coverage.top;
    if (y0 == y1 || !std::isfinite(x0 + y0 + x1 + y1)) return;
    // Only the rows of the box: the part above or below it covers none of its pixels. An end
    // beyond them moves along the edge onto the box's top or bottom exactly, however long the
    // edge (a fraction of its height would round the box's rows away).
    const double bottom = coverage.height;
    if (std::max(y0, y1) <= 0 || std::min(y0, y1) >= bottom) return;
    const auto onto = [bottom](double x, double y, double otherX, double otherY, double& clippedX, double& clippedY) {
        const double side = std::clamp(y, 0.0, bottom);
        clippedX = side == y ? x : x + (otherX - x) * ((side - y) / (otherY - y));
        clippedY = side;
    };
    double xa, ya, xb, yb;
    onto(x0, y0, x1, y1, xa, ya);
    onto(x1, y1, x0, y0, xb, yb);
    addClippedAcross(coverage, xa, ya, xb, yb);
}

void addOutline(Coverage& coverage, const PointD* points, int32_t count) {
    for (int32_t i = 0; i < count; ++i) addEdge(coverage, points[i], points[i + 1 < count ? i + 1 : 0]);
}

}  // namespace kst::draw2d
