/*
 * Puts one row of 1- or 2-byte pixels, left to right, by widening each pixel to 32 bits, applying
 * the mode and writing back only the pixel's own bytes.
 */
#include <cstring>

#include "platform/pixels/put_rows.h"

namespace kst {

namespace {

uint32_t narrowKey(int32_t bytesPerPixel) { return bytesPerPixel == 1 ? 0 : 0xF81F; }

// The new target pixel, or false when the target pixel stays.
bool narrowResult(int32_t mode, uint32_t s, uint32_t d, uint32_t key, BlendFunction blend, void* parameter,
                  uint32_t& result) {
    switch (mode) {
        // The result is set even for a key pixel, but false keeps it from being written.
        case PUT_TRANSPARENT: result = s; return s != key;
        case PUT_COPY: result = s; return true;
        case PUT_INVERT: result = ~s; return true;
        case PUT_AND: result = d & s; return true;
        case PUT_OR: result = d | s; return true;
        case PUT_XOR: result = d ^ s; return true;
        case PUT_CUSTOM: result = blend(s, d, parameter); return true;
        default: return false;
    }
}

}  // namespace

void putNarrowRow(uint8_t* target, const uint8_t* source, int32_t count, int32_t bytesPerPixel, int32_t mode,
                  BlendFunction blend, void* blendParameter) {
    const size_t size = static_cast<size_t>(bytesPerPixel);
    const uint32_t key = narrowKey(bytesPerPixel);
    for (int32_t i = 0; i < count; ++i, target += size, source += size) {
        // Zeroed words keep the upper bits clear, so the key comparison holds. PUT_INVERT sets
        // those bits, but they are dropped on writing: 0x0F becomes 0xFFFFFFF0 and is stored as
        // 0xF0.
        uint32_t s = 0, d = 0, result = 0;
        std::memcpy(&s, source, size);
        std::memcpy(&d, target, size);
        if (narrowResult(mode, s, d, key, blend, blendParameter, result)) std::memcpy(target, &result, size);
    }
}

}  // namespace kst
