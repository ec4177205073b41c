#pragma once
// The engine's image: a record that owns one ImageBuffer and adds its size, an 8-bit
// opacity and an optional saved copy of the alpha channel. An image without a buffer
// stands for the window wherever a drawing target is expected.
//
// Fill operations return -1 on success and 0 on failure; a failed fill leaves the image
// empty. Operations other than the fills do nothing on an empty image.

#include <cstdint>
#include <vector>

#include "kst/math/geometry.h"
#include "platform/platform.h"

namespace kst {

// Fill colour of every buffer made as the destination of a copy, crop or resize.
inline constexpr uint32_t IMAGE_BLANK_COLOUR = 0x00FF00FF;

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerPixel = 0;
    int32_t pitch = 0;
    ImageBuffer* buffer = nullptr;
    uint8_t opacity = 255;
    uint8_t* alphaCopy = nullptr;  // width × height alphas in column order: x × height + y

    Image() = default;
    // copyFromBuffer, only when a buffer is given.
    Image(const ImageBuffer* source, int32_t sx, int32_t sy, int32_t w, int32_t h);
    // copyFromBuffer with the other image's buffer.
    Image(const Image& other, int32_t sx, int32_t sy, int32_t w, int32_t h);
    // create.
    Image(int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits);
    // loadFromFile.
    explicit Image(const char* path, int32_t sx = 0, int32_t sy = 0, int32_t w = 0, int32_t h = 0);
    // loadFromMemory.
    Image(const void* data, int64_t length, int32_t sx, int32_t sy, int32_t w, int32_t h);
    ~Image();

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    // Moving hands the buffer and alpha copy over and leaves the source empty.
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
};

// Frees the buffer and the alpha copy; width, height, bytesPerPixel and pitch stay.
void release(Image& image);

// Fill operations. Each begins with release. New buffers for copies take the depth of the
// image's previous buffer (bytesPerPixel × 8), or the window's when it never had one.
int32_t create(Image& image, int32_t width, int32_t height, uint32_t fillColour, int32_t depthBits);
// w or h of 0 or less: the source's width or height. The region's far corner is inclusive
// and clamped into the source; uncovered pixels keep IMAGE_BLANK_COLOUR.
int32_t copyFromBuffer(Image& image, const ImageBuffer* source, int32_t sx, int32_t sy, int32_t w, int32_t h);
int32_t copyFromImage(Image& image, const Image& other, int32_t sx, int32_t sy, int32_t w, int32_t h);
// A region of all zeros keeps the decoder's own buffer; any other region is copied into a
// new buffer as copyFromBuffer does. After a failed load pngFailureReason() says why (for a
// file that cannot be read, with the system's reason).
int32_t loadFromFile(Image& image, const char* path, int32_t sx = 0, int32_t sy = 0, int32_t w = 0, int32_t h = 0);
int32_t loadFromMemory(Image& image, const void* data, int64_t length, int32_t sx = 0, int32_t sy = 0, int32_t w = 0,
                       int32_t h = 0);

// PNG files of the image's pixels, alpha kept; an image without a buffer writes the window,
// opaque (RGB). Failures as kst/png/png_write.h: empty bytes or 0, and pngWriteFailureReason().
std::vector<uint8_t> encodePng(const Image& image);
int32_t savePng(const Image& image, const char* path);

// Keeps only the w × h region at (x, y); a copy drawn as BLEND_COPY draws it.
void crop(Image& image, int32_t x, int32_t y, int32_t w, int32_t h);
void crop(Image& image, int32_t w, int32_t h);

// Rewrites the alpha bytes for the new opacity (0…255): from the alpha copy when there is
// one, else relative to the current opacity.
void setOpacity(Image& image, int32_t opacity);
uint8_t getOpacity(const Image& image);
// Saves the current alpha channel (4-byte pixels) into alphaCopy.
void makeAlphaCopy(Image& image);

// Single pixels; the point must lie inside the image.
uint32_t getPixel(const Image& image, Point point);
void setPixel(Image& image, Point point, uint32_t value);
uint8_t getAlpha(const Image& image, Point point);
uint8_t getRed(const Image& image, Point point);
uint8_t getGreen(const Image& image, Point point);
uint8_t getBlue(const Image& image, Point point);

// Pixel contact of two sprites, image a with its top-left pixel at (ax, ay) and b at (bx, by)
// in the same window coordinates: -1 when some position is covered by a pixel of each whose
// alpha is above alphaThreshold (0: any pixel not fully transparent), 0 otherwise. Only the
// intersection of the two rectangles is read. An image without pixels, or without 4-byte
// pixels (no alpha), touches nothing.
int32_t imagesOverlap(const Image& a, int32_t ax, int32_t ay, const Image& b, int32_t bx, int32_t by,
                      int32_t alphaThreshold);

ImageBuffer* getBuffer(const Image& image);
int32_t getWidth(const Image& image);
int32_t getHeight(const Image& image);
int32_t getBytesPerPixel(const Image& image);
int32_t getPitch(const Image& image);

// Makes `buffer` the (empty) image's own and copies its sizes from the header. A buffer
// the image held before is not released.
void attachBuffer(Image& image, ImageBuffer* buffer);

// Buffer identity: an image equals the very block it holds; two images are equal when they
// hold the same block. The reversed and negated forms follow from these.
bool operator==(const Image& image, const ImageBuffer* buffer);
bool operator==(const Image& a, const Image& b);

}  // namespace kst
