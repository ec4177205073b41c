/*
 * Tests whether a point lies in a rectangle, with all overloads ending in one comparison made in
 * doubles. The point overloads unpack their coordinates and forward to the overload of the
 * matching number type. Doubles hold every 32-bit integer exactly, so integer input loses nothing.
 */
#include "kst/math/geometry.h"

namespace kst {

namespace {

// Integer rectangles are widened first so that x + width cannot overflow.
int32_t coversPoint(double left, double top, double width, double height, double x, double y) {
    // A rectangle of zero width and height still contains its own corner, and a NaN coordinate
    // fails the comparisons and gives 0.
    return x >= left && x <= left + width && y >= top && y <= top + height ? -1 : 0;
}

}  // namespace

int32_t contains(const Rect& rect, int32_t x, int32_t y) {
    return coversPoint(rect.x, rect.y, rect.width, rect.height, x, y);
}

int32_t contains(const Rect& rect, double x, double y) {
    return coversPoint(rect.x, rect.y, rect.width, rect.height, x, y);
}

int32_t contains(const Rect& rect, const Point& point) { return contains(rect, point.x, point.y); }

int32_t contains(const Rect& rect, const PointD& point) { return contains(rect, point.x, point.y); }

int32_t contains(const RectD& rect, int32_t x, int32_t y) {
    return coversPoint(rect.x, rect.y, rect.width, rect.height, x, y);
}

int32_t contains(const RectD& rect, double x, double y) {
    return coversPoint(rect.x, rect.y, rect.width, rect.height, x, y);
}

int32_t contains(const RectD& rect, const Point& point) { return contains(rect, point.x, point.y); }

int32_t contains(const RectD& rect, const PointD& point) { return contains(rect, point.x, point.y); }

}  // namespace kst
