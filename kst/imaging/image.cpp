#include "kst/imaging/image.h"

#include <cstdlib>

namespace kst {

Image::~Image() { release(*this); }

void release(Image& image) {
    destroyImageBuffer(image.buffer);
    image.buffer = nullptr;
    std::free(image.alphaCopy);
    image.alphaCopy = nullptr;
}

}  // namespace kst
