/*
 * Releases a pixel block with std::free, which ignores null.
 */
#include <cstdlib>

#include "platform/platform.h"

namespace kst {

void destroyImageBuffer(ImageBuffer* buffer) { std::free(buffer); }

}  // namespace kst
