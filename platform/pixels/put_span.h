#pragma once
// Where one axis of a put lands: the corners ordered and clamped into the source, the run
// clipped to the target. putImage and the buffer copies that must match it share this.

#include <algorithm>
#include <cstdint>

#include "platform/common/rounding.h"

namespace kst {

// One axis of a put: where the run starts in the source and on the target, and its length.
struct Span {
    int64_t source, target, length;
};

// To the nearest integer, ties to even. Whole positions, nearly all of them, take the short
// way. False for positions no buffer can reach.
inline bool pixelPosition(float position, int64_t& result) {
    if (!(position > -2147483648.0f && position < 2147483648.0f)) return false;
    const auto whole = static_cast<int32_t>(position);
    if (static_cast<float>(whole) == position) {
        result = whole;
        return true;
    }
    result = static_cast<int64_t>(roundHalfEven(static_cast<double>(position)));
    return true;
}

// Orders the two corners, clamps them into the source (both included) and clips the run
// placed at `position` to the target. False when nothing remains.
inline bool placeSpan(float position, int32_t corner, int32_t farCorner, int32_t cornerMode, int32_t sourceSize,
                      int32_t targetSize, Span& span) {
    if (!pixelPosition(position, span.target)) return false;
    // The usual case, a rectangle inside the source that lands inside the target, needs no
    // ordering, clamping or clipping.
    if (cornerMode == 1 && (corner | farCorner) >= 0 &&
        static_cast<uint32_t>(corner) + static_cast<uint32_t>(farCorner) < static_cast<uint32_t>(sourceSize) &&
        span.target >= 0 && span.target + farCorner < targetSize) {
        span.source = corner;
        span.length = int64_t{farCorner} + 1;
        return true;
    }
    const int64_t other = cornerMode == 1 ? int64_t{corner} + farCorner : farCorner;
    const int64_t last = int64_t{sourceSize} - 1;
    const int64_t first = std::clamp<int64_t>(std::min<int64_t>(corner, other), 0, last);
    span.source = first;
    span.length = std::clamp<int64_t>(std::max<int64_t>(corner, other), 0, last) - first + 1;
    if (span.target < 0) {
        span.source -= span.target;
        span.length += span.target;
        span.target = 0;
    }
    span.length = std::min(span.length, targetSize - span.target);
    return span.length > 0;
}

}  // namespace kst
