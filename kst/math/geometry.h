#pragma once
// Rectangles and points in 32-bit integers and in doubles. A rectangle covers
// x … x + width and y … y + height with both edges included, so a Rect of
// width w spans w + 1 columns.

#include <cstdint>

namespace kst {

struct Rect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct RectD {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

struct PointD {
    double x = 0.0;
    double y = 0.0;
};

// -1 when the point lies inside the rectangle or on its edges, 0 otherwise. Whenever the
// rectangle or the point is in doubles the test is made in doubles.
int32_t contains(const Rect& rect, int32_t x, int32_t y);
int32_t contains(const Rect& rect, double x, double y);
int32_t contains(const Rect& rect, const Point& point);
int32_t contains(const Rect& rect, const PointD& point);
int32_t contains(const RectD& rect, int32_t x, int32_t y);
int32_t contains(const RectD& rect, double x, double y);
int32_t contains(const RectD& rect, const Point& point);
int32_t contains(const RectD& rect, const PointD& point);

}  // namespace kst
