/*
 * Pure arithmetic for placing the frame in a window and converting positions, with no SDL calls or
 * stored state. The window code keeps fitFrame's result and passes its edges to frameCoordinate
 * for both directions of conversion. openingScale is used earlier, while the window is being made.
 */
#include "platform/sdl/sdl_frame_area.h"

#include <algorithm>
#include <cmath>

namespace kst::sdl {

namespace {

// Integer division rounding towards minus infinity, for positions left of or above the frame.
int64_t floorDivide(int64_t a, int64_t b) {
    // C++ division drops the fraction towards zero, so -1 / 2 is 0. The correction makes it -1,
    // keeping a border position out of pixel 0.
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

FrameArea fitFrame(int32_t outputWidth, int32_t outputHeight, int32_t frameWidth, int32_t frameHeight) {
    FrameArea area;
    if (outputWidth <= 0 || outputHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) return area;
    // A 320x240 frame in 1000x700 gets min(3, 2) = 2, so 640x480 at (180, 110). In 300x200 the
    // scale is 0 and it shrinks to 267x200.
    area.scale = std::min(outputWidth / frameWidth, outputHeight / frameHeight);
    if (area.scale >= 1) {
        area.width = frameWidth * area.scale;
        area.height = frameHeight * area.scale;
    } else {
        const double shrink = std::min(static_cast<double>(outputWidth) / frameWidth,
                                       static_cast<double>(outputHeight) / frameHeight);
        area.width = std::clamp(static_cast<int32_t>(std::lround(frameWidth * shrink)), 1, outputWidth);
        area.height = std::clamp(static_cast<int32_t>(std::lround(frameHeight * shrink)), 1, outputHeight);
    }
    area.x = (outputWidth - area.width) / 2;
    area.y = (outputHeight - area.height) / 2;
    return area;
}

int32_t frameCoordinate(int32_t outputPosition, int32_t areaStart, int32_t areaSize, int32_t frameSize) {
    // Nothing is shown, so the position passes through and a division by zero is avoided.
    if (areaSize <= 0) return outputPosition;
    return static_cast<int32_t>(
        floorDivide(static_cast<int64_t>(outputPosition - areaStart) * frameSize, areaSize));
}

int32_t openingScale(float dotsPerInch, int32_t usableWidth, int32_t usableHeight, int32_t frameWidth,
                     int32_t frameHeight) {
    // Written as a negation so that NaN also gives 1.
    if (!(dotsPerInch > 0) || frameWidth <= 0 || frameHeight <= 0) return 1;
    // A desktop set a little under a whole multiple (190 dots per inch) still means it.
    int32_t scale = std::max(1, static_cast<int32_t>(std::floor(dotsPerInch / 96.0f + 0.1f)));
    while (scale > 1 && (frameWidth * scale > usableWidth || frameHeight * scale > usableHeight)) --scale;
    return scale;
}

}  // namespace kst::sdl
