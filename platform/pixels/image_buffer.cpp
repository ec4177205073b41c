#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>

#include "platform/image_buffer.h"

namespace kst {

namespace {

// Large blocks given back with destroyImageBuffer are kept (two at most) for the next buffer
// of the same size: a screen switch makes two window-sized pictures and releases them when
// the transition ends, and a block fresh from the system costs a page fault per 4 KB, which
// at 1920 x 1080 took ten times as long as filling the pictures.
constexpr size_t SPARE_FROM_BYTES = size_t{1} << 20;

struct SpareBlocks {
    std::mutex mutex;
    void* blocks[2] = {nullptr, nullptr};
    size_t sizes[2] = {0, 0};
};

SpareBlocks& spares() {
    static SpareBlocks* kept = new SpareBlocks;  // never destroyed: buffers may go after static destructors ran
    return *kept;
}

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

size_t blockSize(int64_t pitch, int64_t height) { return static_cast<size_t>(IMAGE_BUFFER_HEADER_SIZE + pitch * height); }

void* takeSpare(size_t size) {
    if (size < SPARE_FROM_BYTES) return nullptr;
    SpareBlocks& kept = spares();
    std::lock_guard lock(kept.mutex);
    for (int i = 0; i < 2; ++i)
        if (kept.blocks[i] && kept.sizes[i] == size) {
            kept.sizes[i] = 0;
            return std::exchange(kept.blocks[i], nullptr);
        }
    return nullptr;
}

}  // namespace

void destroyImageBuffer(ImageBuffer* buffer) {
    if (!buffer) return;
    const size_t size = blockSize(buffer->pitch, buffer->height);
    // A spare must have the alignment the engine's blocks have off Windows: 64-byte aligned
    // blocks are kept, any other (the PNG decoder's, and every block on Windows) goes at once.
    if (size < SPARE_FROM_BYTES || reinterpret_cast<uintptr_t>(buffer) % 64 != 0) {
        std::free(buffer);
        return;
    }
    SpareBlocks& kept = spares();
    void* old = nullptr;
    {
        std::lock_guard lock(kept.mutex);
        old = std::exchange(kept.blocks[1], kept.blocks[0]);
        kept.sizes[1] = kept.sizes[0];
        kept.blocks[0] = buffer;
        kept.sizes[0] = size;
    }
    std::free(old);
}

ImageBuffer* allocateImageBufferRows(int32_t width, int32_t height, int32_t bytesPerPixel, int32_t pitch) {
    if (width <= 0 || height <= 0 || pitch < static_cast<int64_t>(width) * bytesPerPixel) return nullptr;
    const int64_t size = IMAGE_BUFFER_HEADER_SIZE + static_cast<int64_t>(pitch) * height;
    if (size > std::numeric_limits<int32_t>::max()) return nullptr;
    const size_t rounded = (static_cast<size_t>(size) + 63) & ~size_t{63};
    auto* buffer = static_cast<ImageBuffer*>(takeSpare(static_cast<size_t>(size)));
    if (!buffer) buffer = static_cast<ImageBuffer*>(allocateReleasableByFree(rounded));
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
