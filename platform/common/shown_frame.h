#pragma once
// The frame a window last showed, kept so that a frame identical to it is not shown again:
// uploading and presenting an unchanged frame was most of the cost of a loop at rest.
//
// The frame on show is known by its signature (frame_signature.h), not by a copy: one read of
// the frame instead of a compare with a copy and a copy of each changed row, which at
// 3840 × 2160 cost more than a copy of the frame (bench/shown_frame_bench.cpp). Should two
// frames ever share a signature (by chance, about once in 2^64), the second waits on screen
// for the next change.

#include <cstdint>

#include "platform/image_buffer.h"

namespace kst {

struct ShownFrame {
    uint64_t signature = 0;  // of the frame on show
    bool stale = true;       // the window lost it (or none was shown): show the next one
};

// Marks the frame on show stale, for a width × height frame; reset forgets it.
void prepareShownFrame(ShownFrame& shown, int32_t width, int32_t height);
void resetShownFrame(ShownFrame& shown);

// True when `frame` (4-byte pixels, the size prepared) must be shown: it differs from the
// frame on show, which it then becomes, or the one on show is stale, which it then no longer is.
bool takeFrameToShow(ShownFrame& shown, const ImageBuffer& frame);

}  // namespace kst
