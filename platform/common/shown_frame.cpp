/*
 * Compares each frame's signature with the last one taken to decide whether to show it; both
 * prepare and reset set stale, so the next frame is shown regardless.
 */
#include "platform/common/shown_frame.h"

#include "platform/common/frame_signature.h"

namespace kst {

void prepareShownFrame(ShownFrame& shown, int32_t /*width*/, int32_t /*height*/) { shown = ShownFrame{}; }

void resetShownFrame(ShownFrame& shown) { shown = ShownFrame{}; }

bool takeFrameToShow(ShownFrame& shown, const ImageBuffer& frame) {
    const uint64_t signature = frameSignature(frame);
    const bool show = shown.stale || signature != shown.signature;
    shown.signature = signature;
    shown.stale = false;
    return show;
}

}  // namespace kst
