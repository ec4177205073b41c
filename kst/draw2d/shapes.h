#pragma once
// Filled and outlined shapes in a color 0xAARRGGBB, anti-aliased by exact area coverage:
// each pixel's alpha is the color's alpha times the part of the pixel the shape covers,
// rounded, and the pixel is drawn over the target with BLEND_NORMAL (coverage 0 leaves it
// untouched, full coverage of an opaque color writes the color, alpha included; anything
// between mixes red, green and blue and keeps the target's alpha). A shape's summed coverage
// is its area: pixels wholly inside get the full color.
//
// Coordinates are doubles on the target's pixel grid: pixel (i, j) is the square from (i, j)
// to (i + 1, j + 1), its centre at (i + .5, j + .5). Shapes are clipped to the target (an image
// without a buffer: the window), which must have 4-byte pixels; on others nothing is drawn.
// NaN or infinite numbers, and sizes, radii or thicknesses of 0 or less, draw nothing.
// Circles and arcs are polygons fine enough to stay within a hundredth of a pixel of the
// curve, with the area of the curve itself.

#include <cstdint>

#include "kst/imaging/image.h"
#include "kst/math/geometry.h"

namespace kst {

// Rectangles, width × height from the corner (x, y); the outline lies inside that area.
void fillRectangle(Image& target, double x, double y, double width, double height, uint32_t color);
void drawRectangle(Image& target, double x, double y, double width, double height, double thickness, uint32_t color);
// Corners rounded by `radius`, at most half the shorter side; 0 gives square corners.
void fillRoundedRectangle(Image& target, double x, double y, double width, double height, double radius,
                          uint32_t color);

// Lines `thickness` wide centred on their path, with butt ends. A polyline joins its points
// in order (and the last to the first when closed) with round joins; it needs 2 points.
void drawLine(Image& target, double x0, double y0, double x1, double y1, double thickness, uint32_t color);
void drawPolyline(Image& target, const PointD* points, int32_t count, double thickness, uint32_t color, bool closed);

// Circles and an ellipse about (cx, cy); a circle's outline is centred on the radius.
void fillCircle(Image& target, double cx, double cy, double radius, uint32_t color);
void drawCircle(Image& target, double cx, double cy, double radius, double thickness, uint32_t color);
void fillEllipse(Image& target, double cx, double cy, double radiusX, double radiusY, uint32_t color);

// Polygons of any shape, simple or crossing themselves, concave included, under the non-zero
// rule; fewer than 3 points draw nothing.
void fillTriangle(Image& target, PointD a, PointD b, PointD c, uint32_t color);
void fillPolygon(Image& target, const PointD* points, int32_t count, uint32_t color);

}  // namespace kst
