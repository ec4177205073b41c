/*
 * Cuts an image down to one region by drawing it into a new buffer of the same depth.
 */
#include "kst/imaging/draw.h"
#include "kst/imaging/image.h"

namespace kst {

void crop(Image& image, int32_t x, int32_t y, int32_t w, int32_t h) {
    if (!image.buffer) return;
    ImageBuffer* cropped = createImageBuffer(w, h, IMAGE_BLANK_COLOUR, image.bytesPerPixel * 8, 0);
    if (!cropped) return;
    draw(image, cropped, 0, 0, x, y, w, h, BLEND_COPY);
    // Must follow the draw, which reads the old pixels; the alpha copy goes too.
    release(image);
    image.width = w;
    image.height = h;
    image.pitch = cropped->pitch;
    image.buffer = cropped;
}

void crop(Image& image, int32_t w, int32_t h) { crop(image, 0, 0, w, h); }

}  // namespace kst
