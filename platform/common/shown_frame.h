#pragma once
// The frame a window last showed, kept so that a frame identical to it is not shown again:
// uploading and presenting an unchanged frame was most of the cost of a loop at rest.

#include <cstdint>
#include <vector>

#include "platform/image_buffer.h"

namespace kst {

struct ShownFrame {
    std::vector<uint8_t> rows;  // the frame on show, rows of width × 4 bytes
    bool stale = true;          // the window lost it (or none was shown): show the next one
};

// Makes room for a width × height frame and marks it stale; reset frees the copy.
void prepareShownFrame(ShownFrame& shown, int32_t width, int32_t height);
void resetShownFrame(ShownFrame& shown);

// True when `frame` (4-byte pixels, the size prepared) must be shown: it differs from the
// frame on show, which it then becomes, or the copy is stale, which it then no longer is.
bool takeFrameToShow(ShownFrame& shown, const ImageBuffer& frame);

}  // namespace kst
