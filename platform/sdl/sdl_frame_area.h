#pragma once
// Where the fixed-size framebuffer is shown in a window of any size, and the way back from a
// window position to a framebuffer pixel. The frame is shown at the largest whole multiple
// that fits, centred on black, so every framebuffer pixel is a square of whole output pixels;
// only a window smaller than the frame shrinks it, smoothly and keeping its proportions.

#include <cstdint>

namespace kst::sdl {

struct FrameArea {
    int32_t x = 0, y = 0;           // top-left corner in output pixels
    int32_t width = 0, height = 0;  // size in output pixels; 0 when nothing can be shown
    int32_t scale = 1;              // whole multiple; 0 when the frame is shrunk
};

FrameArea fitFrame(int32_t outputWidth, int32_t outputHeight, int32_t frameWidth, int32_t frameHeight);

// The framebuffer coordinate under an output position along one axis: floor((p - start) × frame
// / shown), exact in integers. Positions on the black border fall outside 0 … frame - 1.
int32_t frameCoordinate(int32_t outputPosition, int32_t areaStart, int32_t areaSize, int32_t frameSize);

// The whole scale a window opens at on a display of this density (dots per inch; 96 is 1×),
// kept so that the window still fits the display's usable area.
int32_t openingScale(float dotsPerInch, int32_t usableWidth, int32_t usableHeight, int32_t frameWidth,
                     int32_t frameHeight);

}  // namespace kst::sdl
