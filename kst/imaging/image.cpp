/*
 * Handles the ownership of an image's two allocations, the pixel buffer and the alpha copy. The
 * constructors here hand over to the fill functions, while the destructor and move assignment go
 * through release, so both allocations are freed in one place. attachBuffer takes over a finished
 * buffer together with its sizes.
 */
#include "kst/imaging/image.h"

#include <cstdlib>
#include <utility>

namespace kst {

Image::Image(const ImageBuffer* source, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    // The member defaults are already set here, so with a null source the image simply stays
    // empty.
    if (source) copyFromBuffer(*this, source, sx, sy, w, h);
}

Image::Image(const Image& other, int32_t sx, int32_t sy, int32_t w, int32_t h) {
    copyFromBuffer(*this, other.buffer, sx, sy, w, h);
}

Image::Image(int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits) {
    create(*this, width, height, fillColour, depthBits);
}

Image::~Image() { release(*this); }

// Only the two owning pointers are cleared in the source, so its destructor cannot free what was
// handed over; its sizes and opacity keep their old values.
Image::Image(Image&& other) noexcept
    : width(other.width),
      height(other.height),
      bytesPerPixel(other.bytesPerPixel),
      pitch(other.pitch),
      buffer(std::exchange(other.buffer, nullptr)),
      opacity(other.opacity),
      alphaCopy(std::exchange(other.alphaCopy, nullptr)) {}

Image& Image::operator=(Image&& other) noexcept {
    // Without this check, moving an image onto itself would release its own pixels.
    if (this == &other) return *this;
    release(*this);
    width = other.width;
    height = other.height;
    bytesPerPixel = other.bytesPerPixel;
    pitch = other.pitch;
    buffer = std::exchange(other.buffer, nullptr);
    opacity = other.opacity;
    alphaCopy = std::exchange(other.alphaCopy, nullptr);
    return *this;
}

void release(Image& image) {
    destroyImageBuffer(image.buffer);
    image.buffer = nullptr;
    std::free(image.alphaCopy);
    // Clearing both pointers lets release run again, as the destructor does after an explicit
    // call, without freeing anything twice.
    image.alphaCopy = nullptr;
}

void attachBuffer(Image& image, ImageBuffer* buffer) {
    image.buffer = buffer;
    // With a null buffer the image becomes empty but keeps its former sizes.
    if (!buffer) return;
    image.width = buffer->width;
    image.height = buffer->height;
    image.bytesPerPixel = buffer->bytesPerPixel;
    image.pitch = buffer->pitch;
}

ImageBuffer* getBuffer(const Image& image) { return image.buffer; }
int32_t getWidth(const Image& image) { return image.width; }
int32_t getHeight(const Image& image) { return image.height; }
int32_t getBytesPerPixel(const Image& image) { return image.bytesPerPixel; }
int32_t getPitch(const Image& image) { return image.pitch; }

bool operator==(const Image& image, const ImageBuffer* buffer) { return image.buffer == buffer; }
bool operator==(const Image& a, const Image& b) { return a.buffer == b.buffer; }

}  // namespace kst
