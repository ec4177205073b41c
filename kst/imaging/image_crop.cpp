#include "kst/imaging/image.h"
#include "platform/pixels/buffer_fill.h"

namespace kst {

// The region is copied whatever the opacity: an image faded to near invisibility is not
// drawn, but its pixels are still its own.
void crop(Image& image, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!image.buffer) return;
    ImageBuffer* cropped =
        createImageBufferCopy(w, h, IMAGE_BLANK_COLOUR, image.bytesPerPixel * 8, image.buffer, x, y, w, h);
    if (!cropped) return;
    release(image);
    image.width = w;
    image.height = h;
    image.pitch = cropped->pitch;
    image.buffer = cropped;
}

void crop(Image& image, int32_t w, int32_t h) { crop(image, 0, 0, w, h); }

}  // namespace kst
