#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/image_buffer.h"

namespace kst {

ImageBuffer* allocateImageBufferRows(int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch) {
    if (width <= 0 || height <= 0 || pitch < static_cast<int64_t>(width) * bytesPerPixel) return nullptr;
    const int64_t size = IMAGE_BUFFER_HEADER_SIZE + static_cast<int64_t>(pitch) * height;
    if (size > std::numeric_limits<int32_t>::max()) return nullptr;
    // 64-byte alignment puts every row that starts on a multiple of 32 on a vector boundary.
    const size_t rounded = (static_cast<size_t>(size) + 63) & ~size_t{63};
    auto* buffer = static_cast<ImageBuffer*>(std::aligned_alloc(64, rounded));
    if (!buffer) return nullptr;
    std::memset(buffer, 0, IMAGE_BUFFER_HEADER_SIZE);
    buffer->typeMarker = IMAGE_BUFFER_MARKER;
    buffer->bytesPerPixel = bytesPerPixel;
    buffer->width = width;
    buffer->height = height;
    buffer->pitch = pitch;
    return buffer;
}

ImageBuffer* allocateImageBuffer(int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch) {
    ImageBuffer* buffer = allocateImageBufferRows(width, height, bytesPerPixel, pitch);
    if (buffer) std::memset(buffer->pixels(), 0, static_cast<size_t>(pitch) * height);
    return buffer;
}

}  // namespace kst
