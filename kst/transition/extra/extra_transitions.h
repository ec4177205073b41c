#pragma once
// Four transition kinds beyond the built-in eight, registered through the public kind table
// exactly as a game registers its own (and written to be read as examples of that): each
// animates one progress value from 0 to 1 on the engine's kind tween under the switch's
// easing curve, and draws whole frames row by row from the two transition pictures.
//
// The kinds are registered together, in the order below, by the first call of any of these
// functions; each returns its kind's id for switchScreen (9…12 when the game has registered
// nothing before), or the table's refusal (below 0) when the table had no room.
// Overshooting curves are held to the first and last frames: a progress below 0 draws the
// outgoing picture, one above 1 the incoming picture, except where a kind says otherwise.

#include <cstdint>

namespace kst {

// Pixels switch from the outgoing to the incoming picture in a pseudo-random order fixed for
// each picture size: after progress p the first [p × N] of the N steps show the incoming
// picture. Each pixel is a step of its own up to 65,536 pixels; larger pictures have 65,536
// steps of ⌈W × H / 65,536⌉ pixels at most (5 at 640 × 480). The direction is not used.
int32_t dissolveTransition();

// A circle centred on the picture: opening (the incoming picture inside a growing circle)
// or closing (the outgoing picture inside a shrinking one, the incoming picture around it).
// DIRECTION_LEFT, DIRECTION_UP, DIRECTION_DOWN_LEFT and DIRECTION_UP_LEFT close; every other
// direction opens. A pixel is inside when its centre lies strictly closer to the picture's
// centre than the radius, which runs between 0 and the half diagonal.
int32_t irisTransition();

// The outgoing picture coarsens into square blocks up to the largest block size halfway,
// and the incoming picture sharpens back out of blocks of the same sizes. Blocks are laid
// from the top-left corner and take the colour of their (clamped) centre pixel. The
// direction is not used.
int32_t pixelateTransition();

// A hand sweeping once around the centre from 12 o'clock, uncovering the incoming picture
// behind it: clockwise, or anticlockwise for the directions that close the iris. A pixel is
// uncovered once the hand has passed its centre's angle, in steps of 2^-16 of a turn.
int32_t clockWipeTransition();

// The pixelate's block size at `progress` for pictures of `width` × `height`: 1 at 0 and 1,
// rising to the largest size, max(1, min(width, height) / 12), at 0.5.
int32_t pixelateBlockSize(double progress, int32_t width, int32_t height);
// The iris closes for this direction (else it opens); the clock wipe runs anticlockwise.
bool closesInward(int32_t direction);

}  // namespace kst
