// The shapes by what exact area coverage promises: opaque white over transparent black shows
// each pixel's coverage in its red byte, so the bytes add up to the shape's area, pixels
// wholly inside are white and those wholly outside untouched. Then the blending over the
// target, the non-zero rule, polylines, bad numbers, huge coordinates and point counts, other
// pixel sizes and the window.

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "draw2d_fixture.h"
#include "kst/draw2d/shapes.h"
#include "kst/imaging/blend_modes.h"

namespace kst::test {

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr double PI = std::numbers::pi;

using Shape = std::function<void(Image&)>;

struct Covered {
    double area = 0;
    int32_t partial = 0;  // pixels between none and full
};

class ShapeTest : public Draw2dTest {
protected:
    Covered coverageOf(const Shape& shape) {
        Image target(64, 48, 0x00000000, 32);
        shape(target);
        Covered covered;
        for (const uint32_t pixel : pixelsOf(target)) {
            covered.area += ((pixel >> 16) & 0xFF) / 255.0;
            covered.partial += pixel != 0 && pixel != WHITE;
        }
        return covered;
    }
};

// Twice the area of a polygon by the shoelace formula, any turning.
double polygonArea(const std::vector<PointD>& points) {
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const PointD a = points[i], b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::fabs(sum) / 2;
}

const std::vector<PointD> CONCAVE = {{5.2, 3.1}, {40.7, 6.3}, {22.4, 18.9}, {44.1, 40.2}, {8.8, 33.3}, {15.5, 20.05}};

TEST_F(ShapeTest, SummedCoverageIsTheShapesArea) {
    struct Case {
        const char* name;
        Shape shape;
        double area;
    };
    const double r = 13.3, t = 2.5;
    const Case cases[] = {
        {"rectangle", [](Image& i) { fillRectangle(i, 2.3, 3.7, 40.5, 26.25, WHITE); }, 40.5 * 26.25},
        {"outlined rectangle", [&](Image& i) { drawRectangle(i, 2.3, 3.7, 40.5, 26.25, t, WHITE); },
         40.5 * 26.25 - (40.5 - 2 * t) * (26.25 - 2 * t)},
        {"rounded rectangle", [](Image& i) { fillRoundedRectangle(i, 2.3, 3.7, 40.5, 26.25, 7.5, WHITE); },
         40.5 * 26.25 - (4 - PI) * 7.5 * 7.5},
        {"circle", [&](Image& i) { fillCircle(i, 30.2, 22.9, r, WHITE); }, PI * r * r},
        {"small circle", [](Image& i) { fillCircle(i, 10.5, 10.5, 1.7, WHITE); }, PI * 1.7 * 1.7},
        {"outlined circle", [&](Image& i) { drawCircle(i, 30.2, 22.9, r, t, WHITE); },
         PI * ((r + t / 2) * (r + t / 2) - (r - t / 2) * (r - t / 2))},
        {"ellipse", [](Image& i) { fillEllipse(i, 31.1, 20.4, 25.5, 9.25, WHITE); }, PI * 25.5 * 9.25},
        {"triangle",
         [](Image& i) {
             fillTriangle(i, {3.3, 4.1}, {60.2, 12.7}, {20.9, 45.5}, WHITE);
         },
         polygonArea({{3.3, 4.1}, {60.2, 12.7}, {20.9, 45.5}})},
        {"concave polygon", [](Image& i) { fillPolygon(i, CONCAVE.data(), 6, WHITE); }, polygonArea(CONCAVE)},
        {"line", [](Image& i) { drawLine(i, 4.2, 5.9, 57.3, 40.1, 3, WHITE); }, std::hypot(53.1, 34.2) * 3},
        {"thin line", [](Image& i) { drawLine(i, 4.2, 30.5, 50.9, 12.25, 1, WHITE); }, std::hypot(46.7, 18.25)},
    };
    for (const Case& c : cases) {
        const Covered covered = coverageOf(c.shape);
        // Each pixel's coverage is rounded to a 255th of it.
        EXPECT_NEAR(covered.area, c.area, 0.01 + covered.partial * 0.5 / 255) << c.name;
        EXPECT_GT(covered.partial, 0) << c.name;
    }
}

TEST_F(ShapeTest, PixelsWhollyInsideGetTheColorAndPixelsOutsideAreUntouched) {
    Image target(64, 48, 0x00000000, 32);
    const double cx = 30.2, cy = 22.9, r = 15.6;
    fillCircle(target, cx, cy, r, WHITE);
    int32_t inside = 0;
    for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            double nearest = INFINITY, farthest = 0;
            for (const double px : {double(x), x + 1.0})
                for (const double py : {double(y), y + 1.0})
                    farthest = std::max(farthest, std::hypot(px - cx, py - cy));
            nearest = std::hypot(std::clamp(cx, double(x), x + 1.0) - cx, std::clamp(cy, double(y), y + 1.0) - cy);
            const uint32_t pixel = getPixel(target, {x, y});
            if (farthest < r - 0.02) {
                EXPECT_EQ(pixel, WHITE) << x << ", " << y;
                ++inside;
            }
            if (nearest > r + 0.02) {
                EXPECT_EQ(pixel, 0u) << x << ", " << y;
            }
        }
    EXPECT_GT(inside, 500);
    // A rectangle on whole pixels has no partial pixels at all.
    Image square(64, 48, 0x00000000, 32);
    fillRectangle(square, 3, 4, 10, 5, WHITE);
    for (int32_t y = 0; y < 48; ++y)
        for (int32_t x = 0; x < 64; ++x)
            EXPECT_EQ(getPixel(square, {x, y}), x >= 3 && x < 13 && y >= 4 && y < 9 ? WHITE : 0u);
}

TEST_F(ShapeTest, ColorsBlendOverTheTargetAsBlendNormalKeepingItsAlpha) {
    int32_t fourBytes = 4;
    for (const uint32_t below : {0xFF00FF00u, 0x80204060u}) {
        Image layer(64, 48, below, 32);
        fillRectangle(layer, 10, 10, 20, 0.5, 0xFFFF0000);  // half a row: alpha 128 of opaque red
        fillCircle(layer, 40, 30, 6, 0x80FF0000);           // inside: alpha 128 at full coverage
        fillRectangle(layer, 0, 0, 64, 5, 0xFF0000FF);      // opaque at full coverage: the color
        EXPECT_EQ(getPixel(layer, {15, 10}), blendNormal(0x80FF0000, below, &fourBytes));
        EXPECT_EQ(getPixel(layer, {40, 30}), blendNormal(0x80FF0000, below, &fourBytes));
        EXPECT_EQ(getPixel(layer, {40, 30}) >> 24, below >> 24);
        EXPECT_EQ(getPixel(layer, {7, 2}), 0xFF0000FFu);
    }
}

TEST_F(ShapeTest, NonZeroRuleFillsCrossingsAndOverlaps) {
    // A five-pointed star drawn in one stroke: its middle is wound twice and filled.
    std::vector<PointD> star;
    for (int32_t i = 0; i < 5; ++i) {
        const double angle = -PI / 2 + i * 4 * PI / 5;
        star.push_back({32 + 20 * std::cos(angle), 24 + 20 * std::sin(angle)});
    }
    Image target(64, 48, 0x00000000, 32);
    fillPolygon(target, star.data(), 5, WHITE);
    EXPECT_EQ(getPixel(target, {32, 24}), WHITE);
    EXPECT_EQ(getPixel(target, {32, 8}), WHITE);  // a point
    // A bow tie: both halves filled, though they turn opposite ways.
    const PointD bowTie[4] = {{4, 4}, {30, 30}, {30, 4}, {4, 30}};
    Image tie(64, 48, 0x00000000, 32);
    fillPolygon(tie, bowTie, 4, WHITE);
    EXPECT_EQ(getPixel(tie, {8, 17}), WHITE);
    EXPECT_EQ(getPixel(tie, {26, 17}), WHITE);
    EXPECT_EQ(getPixel(tie, {17, 8}), 0u);
}

TEST_F(ShapeTest, PolylinesJoinRoundAndStraightOnesAreTheirLine) {
    // Through a point on the way, and with a point repeated: the straight line itself, to a
    // level of each channel.
    Image line(64, 48, 0xFF102030, 32), polyline(64, 48, 0xFF102030, 32);
    drawLine(line, 5.5, 6.25, 50.5, 30.25, 2.5, 0xC0FFEE00);
    const PointD straight[4] = {{5.5, 6.25}, {20.5, 14.25}, {20.5, 14.25}, {50.5, 30.25}};
    drawPolyline(polyline, straight, 4, 2.5, 0xC0FFEE00, false);
    const Pixels expected = pixelsOf(line), drawn = pixelsOf(polyline);
    for (size_t i = 0; i < drawn.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(int((drawn[i] >> shift) & 0xFF), int((expected[i] >> shift) & 0xFF), 1) << "pixel " << i;
    // An open right angle: the outer corner square is filled by the round join, partly.
    const PointD corner[3] = {{10, 40}, {10, 10}, {40, 10}};
    Image joined(64, 48, 0x00000000, 32);
    drawPolyline(joined, corner, 3, 4, WHITE, false);
    EXPECT_EQ(getPixel(joined, {10, 25}), WHITE);
    EXPECT_EQ(getPixel(joined, {25, 10}), WHITE);
    EXPECT_NE(getPixel(joined, {8, 8}), 0u);
    EXPECT_NE(getPixel(joined, {8, 8}), WHITE);
    // Closed: the last point joins the first.
    Image closed(64, 48, 0x00000000, 32);
    drawPolyline(closed, corner, 3, 2, WHITE, true);
    EXPECT_EQ(getPixel(closed, {24, 25}), WHITE);
}

TEST_F(ShapeTest, BadNumbersAndEmptySizesDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    std::vector<Shape> shapes;
    for (const double bad : {nan, inf, -inf, 0.0, -3.0}) {
        shapes.push_back([=](Image& i) { fillRectangle(i, 5, 5, bad, 10, WHITE); });
        shapes.push_back([=](Image& i) { drawRectangle(i, 5, 5, 10, 10, bad, WHITE); });
        shapes.push_back([=](Image& i) { fillRoundedRectangle(i, 5, 5, 10, bad, 2, WHITE); });
        shapes.push_back([=](Image& i) { drawLine(i, 5, 5, 30, 30, bad, WHITE); });
        shapes.push_back([=](Image& i) { fillCircle(i, 20, 20, bad, WHITE); });
        shapes.push_back([=](Image& i) { drawCircle(i, 20, 20, 10, bad, WHITE); });
        shapes.push_back([=](Image& i) { fillEllipse(i, 20, 20, 10, bad, WHITE); });
        if (bad == 0.0 || bad == -3.0) continue;  // the rest take any finite position
        shapes.push_back([=](Image& i) { fillRectangle(i, bad, 5, 10, 10, WHITE); });
        shapes.push_back([=](Image& i) { fillRoundedRectangle(i, 5, 5, 10, 10, bad, WHITE); });
        shapes.push_back([=](Image& i) { drawLine(i, 5, bad, 30, 30, 2, WHITE); });
        shapes.push_back([=](Image& i) { fillCircle(i, bad, 20, 5, WHITE); });
        shapes.push_back([=](Image& i) { fillTriangle(i, {5, 5}, {bad, 30}, {30, 5}, WHITE); });
        const PointD points[4] = {{5, 5}, {30, 5}, {30, bad}, {5, 30}};
        shapes.push_back([=](Image& i) { fillPolygon(i, points, 4, WHITE); });
        shapes.push_back([=](Image& i) { drawPolyline(i, points, 4, 2, WHITE, true); });
    }
    const PointD few[2] = {{5, 5}, {30, 30}};
    for (int32_t count = 0; count <= 2; ++count) shapes.push_back([=](Image& i) { fillPolygon(i, few, count, WHITE); });
    shapes.push_back([=](Image& i) { drawPolyline(i, few, 1, 2, WHITE, false); });
    shapes.push_back([](Image& i) { fillPolygon(i, nullptr, 5, WHITE); });
    shapes.push_back([](Image& i) { drawLine(i, 5, 5, 5, 5, 3, WHITE); });      // no length: butt ends cover nothing
    shapes.push_back([](Image& i) { fillCircle(i, 20, 20, 10, 0x00FFFFFF); });  // a clear color
    for (const Shape& shape : shapes) {
        const Covered covered = coverageOf(shape);
        EXPECT_EQ(covered.area, 0) << "shape " << (&shape - shapes.data());
    }
}

TEST_F(ShapeTest, HugeCoordinatesAndManyPointsAreClipped) {
    EXPECT_NEAR(coverageOf([](Image& i) { fillRectangle(i, -1e9, -1e9, 2e9, 2e9, WHITE); }).area, 64 * 48, 1e-9);
    EXPECT_NEAR(coverageOf([](Image& i) { fillCircle(i, 32, 24, 1e9, WHITE); }).area, 64 * 48, 1e-9);
    EXPECT_EQ(coverageOf([](Image& i) { fillCircle(i, 1e9, 24, 10, WHITE); }).area, 0);
    // Radii and thicknesses so large that a curve's step rounds to nothing.
    EXPECT_NEAR(coverageOf([](Image& i) { fillCircle(i, 32, 24, 1e300, WHITE); }).area, 64 * 48, 1e-9);
    EXPECT_NEAR(coverageOf([](Image& i) { drawLine(i, 0, 24, 64, 24, 1e300, WHITE); }).area, 64 * 48, 1e-9);
    // A stroke far thicker than its segments are long still covers everything near its path;
    // at 1e300 doubles cannot place its edges within a pixel, but it draws without harm.
    const PointD bend[3] = {{0, 0}, {32, 24}, {64, 0}};
    EXPECT_NEAR(coverageOf([&](Image& i) { drawPolyline(i, bend, 3, 1e6, WHITE, false); }).area, 64 * 48, 1e-6);
    coverageOf([&](Image& i) { drawPolyline(i, bend, 3, 1e300, WHITE, false); });
    const Covered diagonal = coverageOf([](Image& i) { drawLine(i, -1e9, -1e9, 1e9, 1e9, 2, WHITE); });
    // Its band over the 48 rows, less the corner it loses past the left edge.
    EXPECT_NEAR(diagonal.area, 48 * 2 * std::sqrt(2.0) - 1, 0.1);
    const PointD far[4] = {{-1e9, 10}, {1e9, 10}, {1e9, 20}, {-1e9, 20}};
    EXPECT_NEAR(coverageOf([&](Image& i) { fillPolygon(i, far, 4, WHITE); }).area, 64 * 10, 1e-3);
    // 100,000 points round a circle.
    std::vector<PointD> many(100000);
    for (size_t k = 0; k < many.size(); ++k) {
        const double angle = k * 2 * PI / many.size();
        many[k] = {32 + 20 * std::cos(angle), 24 + 20 * std::sin(angle)};
    }
    const Covered round = coverageOf([&](Image& i) { fillPolygon(i, many.data(), 100000, WHITE); });
    EXPECT_NEAR(round.area, PI * 400, 0.01 + round.partial * 0.5 / 255);
    const Covered stroked = coverageOf([&](Image& i) { drawPolyline(i, many.data(), 100000, 1, WHITE, true); });
    EXPECT_NEAR(stroked.area, 2 * PI * 20, 2.0);
}

TEST_F(ShapeTest, TwoBytePixelsDrawNothingAndTheWindowIsATarget) {
    Image narrow(16, 16, 0, 16);
    const Pixels before = pixelsOf(narrow);
    fillRectangle(narrow, 0, 0, 16, 16, WHITE);
    fillCircle(narrow, 8, 8, 5, WHITE);
    EXPECT_EQ(pixelsOf(narrow), before);
    Image window;
    fillCircle(window, 60, 44, 3, 0xFF336699);
    Image shown(windowFramebuffer(), 0, 0, 0, 0);
    EXPECT_EQ(getPixel(shown, {60, 44}), 0xFF336699u);
}

}  // namespace

}  // namespace kst::test
