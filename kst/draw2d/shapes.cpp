#include "kst/draw2d/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "kst/draw2d/coverage.h"
#include "kst/draw2d/scratch.h"
#include "platform/common/rounding.h"

namespace kst {

namespace {

using draw2d::Bounds;
using draw2d::Coverage;

bool finite(std::initializer_list<double> values) {
    for (const double value : values)
        if (!std::isfinite(value)) return false;
    return true;
}

// The target's 4-byte buffer, or null when it has none to draw on.
ImageBuffer* paintable(Image& target, uint32_t color) {
    ImageBuffer* buffer = draw2d::targetBuffer(target);
    return buffer && buffer->bytesPerPixel == 4 && (color >> 24) != 0 ? buffer : nullptr;
}

// One run's source pixels: the color with its alpha times each pixel's coverage (times
// `share`), rounded half to even.
void colorRun(int32_t count, const float* coverage, uint32_t color, uint32_t* source, double share = 1) {
    const double alpha = (color >> 24) * share;
    const uint32_t rgb = color & 0x00FFFFFF;
    for (int32_t i = 0; i < count; ++i)
        source[i] = rgb | static_cast<uint32_t>(roundHalfEven(alpha * coverage[i])) << 24;
}

void blendRun(ImageBuffer& buffer, int32_t y, int32_t x, int32_t count, const uint32_t* source) {
    draw2d::blendNormalRow(reinterpret_cast<uint32_t*>(buffer.row(y)) + x, source, count);
}

// A run of coverage painted in the color over the target row.
void paintRun(ImageBuffer& buffer, int32_t y, int32_t x, int32_t count, const float* coverage, uint32_t color) {
    draw2d::ScratchRow scratch(count, 4);
    colorRun(count, coverage, color, scratch.pixels());
    blendRun(buffer, y, x, count, scratch.pixels());
}

void paint(Coverage& coverage, ImageBuffer& buffer, uint32_t color) {
    draw2d::resolveCoverage(coverage, [&](int32_t y, int32_t x, int32_t count, const float* covered) {
        paintRun(buffer, y, x, count, covered, color);
    });
}

// Twice the signed area: positive for outlines that turn clockwise on screen.
double twiceArea(const PointD* points, int32_t count) {
    double sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        const PointD a = points[i], b = points[i + 1 < count ? i + 1 : 0];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// An outline turned clockwise, or anticlockwise for a hole, whichever way it was given:
// pieces of one shape then add up instead of cancelling.
void addTurning(Coverage& coverage, const PointD* points, int32_t count, bool clockwise) {
    if ((twiceArea(points, count) >= 0) == clockwise) {
        draw2d::addOutline(coverage, points, count);
        return;
    }
    for (int32_t i = 0; i < count; ++i) draw2d::addEdge(coverage, points[i + 1 < count ? i + 1 : 0], points[i]);
}

// The thread's points of curved outlines.
std::vector<PointD>& curveScratch() {
    static thread_local std::vector<PointD> points;
    return points;
}

// Curves are polygons of as many sides as keep the chords within a hundredth of a pixel of
// the curve (a multiple of 4, for the quarters of rounded corners), pushed out so that the
// polygon's area is the curve's.
int32_t segmentsFor(double radius) {
    // Past a radius of about 10^14 the step rounds to 0: the most sides, clamped before converting.
    const double step = std::acos(std::max(-1.0, 1 - 0.01 / radius));
    return static_cast<int32_t>(std::clamp(std::ceil(2 * std::numbers::pi / step), 8.0, 4096.0)) & ~3;
}

double areaKeepingScale(int32_t segments) {
    const double polygonArea = 0.5 * segments * std::sin(2 * std::numbers::pi / segments);
    return std::sqrt(std::numbers::pi / polygonArea);
}

// The arc of a quarter, from angle `quarter` × 90° clockwise, of an ellipse about (cx, cy),
// appended to `points`.
void appendQuarter(std::vector<PointD>& points, double cx, double cy, double rx, double ry, int32_t quarter,
                   int32_t segments) {
    const double scale = areaKeepingScale(segments);
    const int32_t perQuarter = segments / 4;
    for (int32_t i = 0; i <= perQuarter; ++i) {
        const double angle = (quarter * perQuarter + i) * 2 * std::numbers::pi / segments;
        points.push_back({cx + rx * scale * std::cos(angle), cy + ry * scale * std::sin(angle)});
    }
}

// The four quarters in turn (where they meet, a point repeated adds an edge of no length).
std::vector<PointD>& ellipsePoints(double cx, double cy, double rx, double ry) {
    std::vector<PointD>& points = curveScratch();
    points.clear();
    const int32_t segments = segmentsFor(std::max(rx, ry));
    for (int32_t quarter = 0; quarter < 4; ++quarter) appendQuarter(points, cx, cy, rx, ry, quarter, segments);
    return points;
}

Bounds boundsAround(double cx, double cy, double rx, double ry) {
    // The area-keeping points lie a little outside the curve.
    return {cx - rx * 1.01 - 1, cy - ry * 1.01 - 1, cx + rx * 1.01 + 1, cy + ry * 1.01 + 1};
}

// A pixel's share of the span [from, to) along one axis, for each pixel of `count` from `first`.
void axisCoverage(double from, double to, int32_t first, int32_t count, float* coverage) {
    for (int32_t i = 0; i < count; ++i) {
        const double low = std::max(from, double(first + i)), high = std::min(to, double(first + i + 1));
        coverage[i] = static_cast<float>(std::max(0.0, high - low));
    }
}

// The thread's rows of column coverages for rectangles.
std::vector<float>& rectangleScratch() {
    static thread_local std::vector<float> columns;
    return columns;
}

}  // namespace

void fillRectangle(Image& target, double x, double y, double width, double height, uint32_t color) {
    ImageBuffer* buffer = paintable(target, color);
    if (!buffer || !finite({x, y, width, height}) || !(width > 0 && height > 0)) return;
    // The coverage of a pixel is its column's share times its row's.
    const double left = std::max(x, 0.0), right = std::min(x + width, double(buffer->width));
    const double top = std::max(y, 0.0), bottom = std::min(y + height, double(buffer->height));
    if (!(right > left && bottom > top)) return;
    const auto firstX = static_cast<int32_t>(std::floor(left)), endX = static_cast<int32_t>(std::ceil(right));
    const auto firstY = static_cast<int32_t>(std::floor(top)), endY = static_cast<int32_t>(std::ceil(bottom));
    const int32_t count = endX - firstX;
    std::vector<float>& scratch = rectangleScratch();
    if (scratch.size() < static_cast<size_t>(count)) scratch.resize(count);
    float* columns = scratch.data();
    axisCoverage(left, right, firstX, count, columns);
    // Two rows of source pixels: the rows wholly inside, made once, and one edge row.
    draw2d::ScratchRow rows(2 * count, 4);
    uint32_t* inside = rows.pixels();
    uint32_t* edge = inside + count;
    colorRun(count, columns, color, inside);
    for (int32_t j = firstY; j < endY; ++j) {
        const double share = std::min(bottom, double(j + 1)) - std::max(top, double(j));
        if (share == 1) {
            blendRun(*buffer, j, firstX, count, inside);
            continue;
        }
        colorRun(count, columns, color, edge, share);
        blendRun(*buffer, j, firstX, count, edge);
    }
}

void drawRectangle(Image& target, double x, double y, double width, double height, double thickness, uint32_t color) {
    ImageBuffer* buffer = paintable(target, color);
    if (!buffer || !finite({x, y, width, height, thickness}) || !(width > 0 && height > 0 && thickness > 0)) return;
    if (2 * thickness >= width || 2 * thickness >= height) {
        fillRectangle(target, x, y, width, height, color);
        return;
    }
    const PointD outer[4] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
    const double t = thickness;
    const PointD inner[4] = {
        {x + t, y + t}, {x + width - t, y + t}, {x + width - t, y + height - t}, {x + t, y + height - t}};
    Coverage& coverage = draw2d::coverageScratch();
    if (!draw2d::beginCoverage(coverage, outer, 4, buffer->width, buffer->height)) return;
    addTurning(coverage, outer, 4, true);
    addTurning(coverage, inner, 4, false);
    paint(coverage, *buffer, color);
}

void fillRoundedRectangle(Image& target, double x, double y, double width, double height, double radius,
                          uint32_t color) {
    ImageBuffer* buffer = paintable(target, color);
    if (!buffer || !finite({x, y, width, height, radius}) || !(width > 0 && height > 0)) return;
    const double r = std::min({std::max(radius, 0.0), width / 2, height / 2});
    if (r <= 0) {
        fillRectangle(target, x, y, width, height, color);
        return;
    }
    // The four corners' quarters, clockwise from the bottom right.
    std::vector<PointD>& points = curveScratch();
    points.clear();
    const int32_t segments = segmentsFor(r);
    appendQuarter(points, x + width - r, y + height - r, r, r, 0, segments);
    appendQuarter(points, x + r, y + height - r, r, r, 1, segments);
    appendQuarter(points, x + r, y + r, r, r, 2, segments);
    appendQuarter(points, x + width - r, y + r, r, r, 3, segments);
    const auto count = static_cast<int32_t>(points.size());
    Coverage& coverage = draw2d::coverageScratch();
    if (!draw2d::beginCoverage(coverage, points.data(), count, buffer->width, buffer->height)) return;
    draw2d::addOutline(coverage, points.data(), count);
    paint(coverage, *buffer, color);
}

namespace {

PointD plus(PointD p, PointD offset, double scale) { return {p.x + offset.x * scale, p.y + offset.y * scale}; }

// The unit normal of the step from a to b (to the right of it on screen).
PointD normalOf(PointD a, PointD b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
    return {-dy / length, dx / length};
}

// One side of a stroke, `side` (+1 or −1) times the half thickness away from the path: the
// offset ends of each segment, joined round on the outside of each turn and through the
// path's own point on the inside. The outline is then each segment's rectangle and each
// outside join's wedge added up, all wound the same way, however thick the stroke is beside
// its segments' lengths.
void strokeSide(const std::vector<PointD>& path, bool closed, double half, double side, int32_t segments,
                std::vector<PointD>& out) {
    const auto count = static_cast<int32_t>(path.size());
    const int32_t steps = closed ? count : count - 1;
    const auto at = [&](int32_t i) { return path[(i % count + count) % count]; };
    for (int32_t i = 0; i < steps; ++i) {
        const PointD a = at(i), b = at(i + 1), n = normalOf(a, b);
        const bool joined = closed || i > 0;
        if (joined) {
            const PointD before = normalOf(at(i - 1), a);
            const double turn = before.x * n.y - before.y * n.x;  // which way the path turns at a
            if (turn * side < 0) {
                // The outside of the turn: an arc about a from the last normal to this one.
                const double from = std::atan2(before.y, before.x), to = std::atan2(n.y, n.x);
                double sweep = to - from;
                if (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
                if (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
                const auto arcSteps =
                    static_cast<int32_t>(std::ceil(std::fabs(sweep) * segments / (2 * std::numbers::pi)));
                for (int32_t k = 1; k < arcSteps; ++k) {
                    const double angle = from + sweep * k / arcSteps;
                    out.push_back({a.x + side * half * std::cos(angle), a.y + side * half * std::sin(angle)});
                }
            } else if (turn != 0) {
                out.push_back(a);
            }
        }
        out.push_back(plus(a, n, side * half));
        out.push_back(plus(b, n, side * half));
    }
}

// The thread's points of a stroke's path and outline.
struct StrokeScratch {
    std::vector<PointD> path, outline, otherSide;
};
StrokeScratch& strokeScratch() {
    static thread_local StrokeScratch scratch;
    return scratch;
}

}  // namespace

void drawPolyline(Image& target, const PointD* points, int32_t count, double thickness, uint32_t color, bool closed) {
    ImageBuffer* buffer = paintable(target, color);
    Bounds bounds;
    if (!buffer || !points || count < 2 || !finite({thickness}) || !(thickness > 0) ||
        !draw2d::boundsOf(points, count, bounds))
        return;
    // Repeated points make no step and no turn.
    StrokeScratch& scratch = strokeScratch();
    scratch.path.clear();
    for (int32_t i = 0; i < count; ++i)
        if (scratch.path.empty() || points[i].x != scratch.path.back().x || points[i].y != scratch.path.back().y)
            scratch.path.push_back(points[i]);
    if (closed && scratch.path.size() > 2 && scratch.path.back().x == scratch.path.front().x &&
        scratch.path.back().y == scratch.path.front().y)
        scratch.path.pop_back();
    if (scratch.path.size() < 2) return;
    closed = closed && scratch.path.size() > 2;
    const double half = thickness / 2, margin = half + 1;
    bounds = {bounds.minX - margin, bounds.minY - margin, bounds.maxX + margin, bounds.maxY + margin};
    Coverage& coverage = draw2d::coverageScratch();
    if (!draw2d::beginCoverage(coverage, bounds, buffer->width, buffer->height)) return;
    const int32_t segments = segmentsFor(half);
    scratch.outline.clear();
    scratch.otherSide.clear();
    strokeSide(scratch.path, closed, half, 1, segments, scratch.outline);
    strokeSide(scratch.path, closed, half, -1, segments, scratch.otherSide);
    // Open: one outline, out along one side and back along the other (butt ends). Closed: the
    // two sides as two loops turning opposite ways, so the band between them is filled.
    if (closed) {
        draw2d::addOutline(coverage, scratch.outline.data(), static_cast<int32_t>(scratch.outline.size()));
        scratch.outline.clear();
    }
    scratch.outline.insert(scratch.outline.end(), scratch.otherSide.rbegin(), scratch.otherSide.rend());
    draw2d::addOutline(coverage, scratch.outline.data(), static_cast<int32_t>(scratch.outline.size()));
    paint(coverage, *buffer, color);
}

void drawLine(Image& target, double x0, double y0, double x1, double y1, double thickness, uint32_t color) {
    const PointD ends[2] = {{x0, y0}, {x1, y1}};
    drawPolyline(target, ends, 2, thickness, color, false);
}

void fillEllipse(Image& target, double cx, double cy, double radiusX, double radiusY, uint32_t color) {
    ImageBuffer* buffer = paintable(target, color);
    if (!buffer || !finite({cx, cy, radiusX, radiusY}) || !(radiusX > 0 && radiusY > 0)) return;
    Coverage& coverage = draw2d::coverageScratch();
    if (!draw2d::beginCoverage(coverage, boundsAround(cx, cy, radiusX, radiusY), buffer->width, buffer->height)) return;
    const std::vector<PointD>& points = ellipsePoints(cx, cy, radiusX, radiusY);
    draw2d::addOutline(coverage, points.data(), static_cast<int32_t>(points.size()));
    paint(coverage, *buffer, color);
}

void fillCircle(Image& target, double cx, double cy, double radius, uint32_t color) {
    fillEllipse(target, cx, cy, radius, radius, color);
}

void drawCircle(Image& target, double cx, double cy, double radius, double thickness, uint32_t color) {
    ImageBuffer* buffer = paintable(target, color);
    if (!buffer || !finite({cx, cy, radius, thickness}) || !(radius > 0 && thickness > 0)) return;
    const double outer = radius + thickness / 2, inner = radius - thickness / 2;
    if (inner <= 0) {
        fillCircle(target, cx, cy, outer, color);
        return;
    }
    Coverage& coverage = draw2d::coverageScratch();
    if (!draw2d::beginCoverage(coverage, boundsAround(cx, cy, outer, outer), buffer->width, buffer->height)) return;
    const std::vector<PointD>& outside = ellipsePoints(cx, cy, outer, outer);
    addTurning(coverage, outside.data(), static_cast<int32_t>(outside.size()), true);
    const std::vector<PointD>& hole = ellipsePoints(cx, cy, inner, inner);
    addTurning(coverage, hole.data(), static_cast<int32_t>(hole.size()), false);
    paint(coverage, *buffer, color);
}

void fillPolygon(Image& target, const PointD* points, int32_t count, uint32_t color) {
    ImageBuffer* buffer = paintable(target, color);
    if (!buffer || !points || count < 3) return;
    Coverage& coverage = draw2d::coverageScratch();
    if (!draw2d::beginCoverage(coverage, points, count, buffer->width, buffer->height)) return;
    draw2d::addOutline(coverage, points, count);
    paint(coverage, *buffer, color);
}

void fillTriangle(Image& target, PointD a, PointD b, PointD c, uint32_t color) {
    const PointD points[3] = {a, b, c};
    fillPolygon(target, points, 3, color);
}

}  // namespace kst
