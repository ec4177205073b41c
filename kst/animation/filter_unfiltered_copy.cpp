#include "kst/animation/filter_routines.h"

namespace kst {

UnfilteredCopy::UnfilteredCopy(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel) {
    buffer = createImageBuffer(width, height, 0x00FF00FF, bytesPerPixel * 8, 0);
    if (!buffer) return;
    // The rows belong to an ImageBuffer whose header sits right before them.
    const auto* source = reinterpret_cast<const ImageBuffer*>(pixels - IMAGE_BUFFER_HEADER_SIZE);
    putImage(buffer, 0, 0, source, 0, 0, width - 1, height - 1, 1, PUT_COPY, 255, nullptr, nullptr);
}

}  // namespace kst
