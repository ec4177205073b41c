#include "kst/draw2d/sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kst/draw2d/coverage.h"
#include "kst/draw2d/scratch.h"

namespace kst {

namespace {

using draw2d::ScratchRow;

struct Turn {
    double cosine, sine;
};

// Quarter turns exactly, so that they move pixels without rounding.
Turn turnOf(double degrees) {
    double turned = std::fmod(degrees, 360.0);
    if (turned < 0) turned += 360.0;
    if (turned == 0) return {1, 0};
    if (turned == 90) return {0, 1};
    if (turned == 180) return {-1, 0};
    if (turned == 270) return {0, -1};
    const double radians = turned * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

// The drawn part of the source region, clipped to the image: in image pixels (first, end) and
// in the region's own coordinates, which start at the region asked for.
struct Region {
    int32_t firstX, firstY, endX, endY;
    double left, top, right, bottom;
};

bool regionOf(const Image& image, const SpriteDraw& how, Region& region) {
    if (how.sourceWidth < 0 || how.sourceHeight < 0) return false;
    const int64_t x = how.sourceX, y = how.sourceY;
    const int64_t endX = how.sourceWidth ? x + how.sourceWidth : image.width;
    const int64_t endY = how.sourceHeight ? y + how.sourceHeight : image.height;
    const int64_t firstX = std::max<int64_t>(x, 0), firstY = std::max<int64_t>(y, 0);
    const int64_t lastX = std::min<int64_t>(endX, image.width), lastY = std::min<int64_t>(endY, image.height);
    if (firstX >= lastX || firstY >= lastY) return false;
    region = {static_cast<int32_t>(firstX),
              static_cast<int32_t>(firstY),
              static_cast<int32_t>(lastX),
              static_cast<int32_t>(lastY),
              double(firstX - x),
              double(firstY - y),
              double(lastX - x),
              double(lastY - y)};
    return true;
}

// The inverse of the sprite's transform: the region coordinates (u, v) of a target point.
struct InverseMap {
    double x, y, originX, originY;
    double ux, uy, vx, vy;  // the change of u and v per target pixel across and down

    double u(double px, double py) const { return originX + ux * (px - x) + uy * (py - y); }
    double v(double px, double py) const { return originY + vx * (px - x) + vy * (py - y); }
};

InverseMap inverseOf(const SpriteDraw& how, Turn turn) {
    return {how.x,
            how.y,
            how.originX,
            how.originY,
            turn.cosine / how.scaleX,
            turn.sine / how.scaleX,
            -turn.sine / how.scaleY,
            turn.cosine / how.scaleY};
}

bool allFinite(const SpriteDraw& how) {
    for (const double value : {how.x, how.y, how.originX, how.originY, how.angle, how.scaleX, how.scaleY})
        if (!std::isfinite(value)) return false;
    return how.scaleX != 0 && how.scaleY != 0;
}

// The target columns (along one row) whose centres fall inside [low, high) of a coordinate
// that is `at` at column 0 and changes by `step` per column, as a range of reals.
bool columnsWithin(double at, double step, double low, double high, double& from, double& to) {
    if (step == 0) {
        from = -INFINITY, to = INFINITY;
        return at >= low && at < high;
    }
    from = (low - at) / step, to = (high - at) / step;
    if (from > to) std::swap(from, to);
    return true;
}

struct Span {
    int32_t first, last;
};

bool insideRegion(const InverseMap& map, const Region& region, double px, double py) {
    const double u = map.u(px, py), v = map.v(px, py);
    return u >= region.left && u < region.right && v >= region.top && v < region.bottom;
}

// The pixels of target row `row` that nearest sampling draws: found from the region's edges,
// then settled pixel by pixel at both ends.
bool nearestSpan(const InverseMap& map, const Region& region, int32_t row, int32_t width, Span& span) {
    const double py = row + 0.5;
    double uFrom, uTo, vFrom, vTo;
    if (!columnsWithin(map.u(0.5, py), map.ux, region.left, region.right, uFrom, uTo) ||
        !columnsWithin(map.v(0.5, py), map.vx, region.top, region.bottom, vFrom, vTo))
        return false;
    const double from = std::max({uFrom, vFrom, -1.0}), to = std::min({uTo, vTo, double(width)});
    if (!(from <= to + 1)) return false;
    span.first = std::max(0, static_cast<int32_t>(std::floor(from)) - 1);
    span.last = std::min(width - 1, static_cast<int32_t>(std::ceil(to)) + 1);
    while (span.first <= span.last && !insideRegion(map, region, span.first + 0.5, py)) ++span.first;
    while (span.last >= span.first && !insideRegion(map, region, span.last + 0.5, py)) --span.last;
    return span.first <= span.last;
}

// The first `count` sampled pixels of the scratch row, drawn at (x, row) with the sprite's mode.
void drawRun(ScratchRow& scratch, int32_t count, Image& target, int32_t x, int32_t row, int32_t mode) {
    drawOnto(scratch.first(count), target, x, row, 0, 0, count - 1, 0, mode);
}

// Positions along a run in 32.32 fixed point: a start and a step, each held within ±2^30
// (no region is that wide, so every position they stop short of is clamped to the same edge).
constexpr double FIXED_ONE = 4294967296.0;

int64_t fixedOf(double value) {
    return static_cast<int64_t>(std::clamp(value, -1073741824.0, 1073741824.0) * FIXED_ONE);
}

template <typename Pixel>
void sampleNearest(const Image& image, const Region& region, const InverseMap& map, double py, Span span, uint32_t tint,
                   Pixel* out) {
    // Image columns and rows along the run, in fixed point.
    int64_t u = fixedOf(region.firstX - region.left + map.u(span.first + 0.5, py));
    int64_t v = fixedOf(region.firstY - region.top + map.v(span.first + 0.5, py));
    const int64_t du = fixedOf(map.ux), dv = fixedOf(map.vx);
    const int32_t lastX = region.endX - 1, lastY = region.endY - 1;
    for (int32_t i = 0; i <= span.last - span.first; ++i, u += du, v += dv) {
        // Kept inside the region against the last bit of rounding at its edges.
        const auto sx = std::clamp(static_cast<int32_t>(u >> 32), region.firstX, lastX);
        const auto sy = std::clamp(static_cast<int32_t>(v >> 32), region.firstY, lastY);
        const Pixel pixel = reinterpret_cast<const Pixel*>(image.buffer->row(sy))[sx];
        if constexpr (sizeof(Pixel) == 4)
            out[i] = tint == 0xFFFFFFFF ? pixel : draw2d::tinted(pixel, tint);
        else
            out[i] = pixel;
    }
}

void drawNearest(const Image& image, Image& target, const SpriteDraw& how, const Region& region, const InverseMap& map,
                 int32_t width, int32_t height) {
    for (int32_t row = 0; row < height; ++row) {
        Span span;
        if (!nearestSpan(map, region, row, width, span)) continue;
        const int32_t count = span.last - span.first + 1;
        ScratchRow scratch(count, image.bytesPerPixel);
        if (image.bytesPerPixel == 4)
            sampleNearest(image, region, map, row + 0.5, span, how.tint, scratch.pixels());
        else if (image.bytesPerPixel == 2)
            sampleNearest(image, region, map, row + 0.5, span, how.tint, reinterpret_cast<uint16_t*>(scratch.bytes()));
        else
            sampleNearest(image, region, map, row + 0.5, span, how.tint, scratch.bytes());
        drawRun(scratch, count, target, span.first, row, how.mode);
    }
}

// Each channel of p and q weighted (256 − w) : w, rounded; two channels at a time, in the two
// halves of a word (at most 255 × 256 + 128 each, so neither spills into the other). Equal
// channels come back unchanged.
uint32_t mix(uint32_t p, uint32_t q, uint32_t w) {
    constexpr uint32_t halves = 0x00FF00FF, half = 0x00800080;
    const uint32_t keep = 256 - w;
    const uint32_t blueRed = (((p & halves) * keep + (q & halves) * w + half) >> 8) & halves;
    const uint32_t greenAlpha = ((((p >> 8) & halves) * keep + ((q >> 8) & halves) * w + half) >> 8) & halves;
    return blueRed | greenAlpha << 8;
}

// Bilinear sampling along a run of target pixels: between the pixel centres around each
// point, the edge pixels standing in for what lies beyond them.
struct BilinearRun {
    const Image& image;
    const Region& region;
    int64_t u, v, du, dv;  // the point less half a pixel, so whole numbers are centres
    int64_t lowU, highU, lowV, highV;

    BilinearRun(const Image& image, const Region& region, const InverseMap& map, double px, double py)
        : image(image),
          region(region),
          u(fixedOf(map.u(px, py) - 0.5)),
          v(fixedOf(map.v(px, py) - 0.5)),
          du(fixedOf(map.ux)),
          dv(fixedOf(map.vx)),
          lowU(fixedOf(region.left)),
          highU(fixedOf(region.right - 1)),
          lowV(fixedOf(region.top)),
          highV(fixedOf(region.bottom - 1)) {}

    uint32_t next() {
        const int64_t cu = std::clamp(u, lowU, highU), cv = std::clamp(v, lowV, highV);
        u += du, v += dv;
        // The region's coordinates are whole numbers from its left and top edges.
        const auto x0 = static_cast<int32_t>((cu - lowU) >> 32) + region.firstX;
        const auto y0 = static_cast<int32_t>((cv - lowV) >> 32) + region.firstY;
        const int32_t x1 = std::min(x0 + 1, region.endX - 1), y1 = std::min(y0 + 1, region.endY - 1);
        const auto wx = static_cast<uint32_t>(cu >> 24) & 0xFF, wy = static_cast<uint32_t>(cv >> 24) & 0xFF;
        const auto* top = reinterpret_cast<const uint32_t*>(image.buffer->row(y0));
        const auto* bottom = reinterpret_cast<const uint32_t*>(image.buffer->row(y1));
        const uint32_t upper = mix(top[x0], top[x1], wx), lower = mix(bottom[x0], bottom[x1], wx);
        return mix(upper, lower, wy);
    }
};

// The tint with its alpha times a coverage weight of 0…255.
uint32_t tintCovering(uint32_t tint, uint32_t weight) {
    return (tint & 0x00FFFFFF) | draw2d::byteProduct(tint >> 24, weight) << 24;
}

void drawSmooth(const Image& image, Image& target, const SpriteDraw& how, const Region& region, Turn turn,
                const InverseMap& map, int32_t width, int32_t height) {
    // The region's corners on the target, in the order they go round.
    const auto corner = [&](double u, double v) {
        const double dx = (u - how.originX) * how.scaleX, dy = (v - how.originY) * how.scaleY;
        return PointD{how.x + turn.cosine * dx - turn.sine * dy, how.y + turn.sine * dx + turn.cosine * dy};
    };
    const PointD corners[4] = {corner(region.left, region.top), corner(region.right, region.top),
                               corner(region.right, region.bottom), corner(region.left, region.bottom)};
    draw2d::Coverage& coverage = draw2d::coverageScratch();
    if (!draw2d::beginCoverage(coverage, corners, 4, width, height)) return;
    draw2d::addOutline(coverage, corners, 4);
    draw2d::resolveCoverage(coverage, [&](int32_t row, int32_t x, int32_t count, const float* covered) {
        // Pixels the sprite touches by less than half a 255th are not drawn.
        int32_t first = 0, last = count - 1;
        const auto weightOf = [&](int32_t i) { return static_cast<uint32_t>(covered[i] * 255.0f + 0.5f); };
        while (first <= last && weightOf(first) == 0) ++first;
        while (last >= first && weightOf(last) == 0) --last;
        if (first > last) return;
        ScratchRow scratch(last - first + 1, 4);
        uint32_t* out = scratch.pixels();
        BilinearRun samples(image, region, map, x + first + 0.5, row + 0.5);
        for (int32_t i = first; i <= last; ++i) {
            const uint32_t pixel = samples.next();
            const uint32_t weight = weightOf(i);
            const uint32_t tint = weight == 255 ? how.tint : tintCovering(how.tint, weight);
            out[i - first] = tint == 0xFFFFFFFF ? pixel : draw2d::tinted(pixel, tint);
        }
        drawRun(scratch, last - first + 1, target, x + first, row, how.mode);
    });
}

// Unturned, unscaled and untinted at a whole pixel: drawOnto itself. Its rectangle needs a
// size of at least 2 to say so (a size of 0 means the whole image).
bool drawnAsIs(const Image& image, Image& target, const SpriteDraw& how, const Region& region, Turn turn) {
    if (turn.cosine != 1 || how.scaleX != 1 || how.scaleY != 1 || how.tint != 0xFFFFFFFF) return false;
    if (region.endX - region.firstX < 2 || region.endY - region.firstY < 2) return false;
    const double left = how.x - how.originX + region.left, top = how.y - how.originY + region.top;
    if (left != std::floor(left) || top != std::floor(top) || std::fabs(left) > 1e9 || std::fabs(top) > 1e9)
        return false;
    drawOnto(image, target, static_cast<int32_t>(left), static_cast<int32_t>(top), region.firstX, region.firstY,
             region.endX - region.firstX - 1, region.endY - region.firstY - 1, how.mode);
    return true;
}

}  // namespace

void drawSprite(const Image& image, Image& target, const SpriteDraw& how) {
    if (!isDrawable(image) || !allFinite(how)) return;
    const ImageBuffer* buffer = draw2d::targetBuffer(target);
    if (!buffer || buffer->bytesPerPixel != image.bytesPerPixel) return;
    Region region;
    if (!regionOf(image, how, region)) return;
    const Turn turn = turnOf(how.angle);
    if (drawnAsIs(image, target, how, region, turn)) return;
    const InverseMap map = inverseOf(how, turn);
    if (how.smooth && image.bytesPerPixel == 4)
        drawSmooth(image, target, how, region, turn, map, buffer->width, buffer->height);
    else
        drawNearest(image, target, how, region, map, buffer->width, buffer->height);
}

}  // namespace kst
