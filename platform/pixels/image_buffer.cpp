#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/image_buffer.h"

namespace kst {

namespace {

// Image buffers are released with std::free, so they come from an allocation std::free takes.
// 64-byte alignment puts every row that starts on a multiple of 32 on a vector boundary. The
// Windows C runtime has no aligned allocation that std::free releases, so there the block is
// malloc's, aligned to 16 bytes: measured on Linux with rows aligned so, 640 x 480 alpha puts
// took 1.31 times as long (copies 1.11, blends 1.11, adds 1.07, blend-mode rows 1.1), as the
// AVX2 loads and stores cross cache lines.
void* allocateReleasableByFree(size_t size) {
#ifdef _WIN32
    return std::malloc(size);
#else
    return std::aligned_alloc(64, size);
#endif
}

}  // namespace

ImageBuffer* allocateImageBuffer(int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch) {
    if (width <= 0 || height <= 0 || pitch < static_cast<int64_t>(width) * bytesPerPixel) return nullptr;
    const int64_t size = IMAGE_BUFFER_HEADER_SIZE + static_cast<int64_t>(pitch) * height;
    if (size > std::numeric_limits<int32_t>::max()) return nullptr;
    const size_t rounded = (static_cast<size_t>(size) + 63) & ~size_t{63};
    auto* buffer = static_cast<ImageBuffer*>(allocateReleasableByFree(rounded));
    if (!buffer) return nullptr;
    std::memset(buffer, 0, rounded);
    buffer->typeMarker = IMAGE_BUFFER_MARKER;
    buffer->bytesPerPixel = bytesPerPixel;
    buffer->width = width;
    buffer->height = height;
    buffer->pitch = pitch;
    return buffer;
}

}  // namespace kst
