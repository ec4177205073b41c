#pragma once
// Inside the transitions, for the transition switch, the tests and the benchmarks: ending a
// transition early, and the plain reference form of the zooms' scaled drawing. Not installed.

#include "kst/transition/kinds/transition.h"

namespace kst {

// Ends the running transition at once: its tween is destroyed and nothing is installed.
void abandonRunningTransition();

// Nearest-neighbour scaling of the whole of `image` into the rectangle (x, y, w, h) on
// `target`, as the zooms draw it: for i in 0…[w − 1] and then j in 0…[h − 1], the source
// rectangle (floor(i · W / max(w, 0.01)), floor(j · H / max(h, 0.01))) of size (1, 1) is
// copied to ([x + i], [y + j]), [v] rounding halves to even. Through draw's inclusive far
// corner each copy covers 2 × 2 pixels (clamped at the image's edge), and later copies
// overwrite earlier ones. A bound below 0 (w or h under 0.5) draws nothing. The reference
// form makes exactly those draw calls, up to W × H a frame; drawScaled gives the same pixels.
void drawScaledPixelByPixel(const Image& image, Image& target, double x, double y, double w, double h);

}  // namespace kst
