#pragma once
// The bytes of frame_figures.kbf, compiled into the library by the build (CMakeLists.txt).

#include <cstddef>

namespace kst {

extern const unsigned char FRAME_FIGURES_FONT[];
extern const size_t FRAME_FIGURES_FONT_SIZE;

}  // namespace kst
