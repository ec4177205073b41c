#include <algorithm>
#include <cmath>

#include "platform/pixels/put_rows.h"

namespace kst {

namespace {

// A run of `width` × `height` pixels from the source's (sourceX, sourceY) to the target's
// (targetX, targetY), already inside both buffers.
struct PutArea {
    int32_t sourceX, sourceY, targetX, targetY, width, height;
};

int32_t clampInto(int64_t value, int32_t size) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, size - 1));
}

// Orders the corners, clamps them into the source and clips the inclusive rectangle placed
// at (x, y) to the target. False when nothing remains.
bool placeArea(const ImageBuffer& target, const ImageBuffer& source, float x, float y, int32_t x1, int32_t y1,
               int32_t x2, int32_t y2, int32_t cornerMode, PutArea& area) {
    const double left = std::nearbyint(x), top = std::nearbyint(y);
    if (!(std::fabs(left) < 2147483648.0 && std::fabs(top) < 2147483648.0)) return false;
    const int64_t farX = cornerMode == 1 ? int64_t{x1} + x2 : x2;
    const int64_t farY = cornerMode == 1 ? int64_t{y1} + y2 : y2;
    const int32_t firstX = clampInto(std::min<int64_t>(x1, farX), source.width);
    const int32_t lastX = clampInto(std::max<int64_t>(x1, farX), source.width);
    const int32_t firstY = clampInto(std::min<int64_t>(y1, farY), source.height);
    const int32_t lastY = clampInto(std::max<int64_t>(y1, farY), source.height);

    int64_t targetX = static_cast<int64_t>(left), targetY = static_cast<int64_t>(top);
    int64_t sourceX = firstX, sourceY = firstY;
    int64_t width = lastX - firstX + 1, height = lastY - firstY + 1;
    if (targetX < 0) sourceX -= targetX, width += targetX, targetX = 0;
    if (targetY < 0) sourceY -= targetY, height += targetY, targetY = 0;
    width = std::min<int64_t>(width, target.width - targetX);
    height = std::min<int64_t>(height, target.height - targetY);
    if (width <= 0 || height <= 0) return false;
    area = {static_cast<int32_t>(sourceX), static_cast<int32_t>(sourceY), static_cast<int32_t>(targetX),
            static_cast<int32_t>(targetY), static_cast<int32_t>(width), static_cast<int32_t>(height)};
    return true;
}

template <typename Pixel>
Pixel* pixelAt(ImageBuffer& buffer, int32_t x, int32_t y) {
    return reinterpret_cast<Pixel*>(buffer.row(y) + static_cast<ptrdiff_t>(x) * buffer.bytesPerPixel);
}

template <typename Pixel>
const Pixel* pixelAt(const ImageBuffer& buffer, int32_t x, int32_t y) {
    return reinterpret_cast<const Pixel*>(buffer.row(y) + static_cast<ptrdiff_t>(x) * buffer.bytesPerPixel);
}

void putCustomRows(ImageBuffer& target, const ImageBuffer& source, const PutArea& area, BlendFunction blend,
                   void* parameter) {
    for (int32_t row = 0; row < area.height; ++row) {
        uint32_t* to = pixelAt<uint32_t>(target, area.targetX, area.targetY + row);
        const uint32_t* from = pixelAt<uint32_t>(source, area.sourceX, area.sourceY + row);
        for (int32_t i = 0; i < area.width; ++i) to[i] = blend(from[i], to[i], parameter);
    }
}

void putRows(ImageBuffer& target, const ImageBuffer& source, const PutArea& area, PutRowLoop loop,
             uint32_t constantAlpha) {
    for (int32_t row = 0; row < area.height; ++row)
        loop(pixelAt<uint32_t>(target, area.targetX, area.targetY + row),
             pixelAt<uint32_t>(source, area.sourceX, area.sourceY + row), area.width, constantAlpha);
}

void putNarrowRows(ImageBuffer& target, const ImageBuffer& source, const PutArea& area, int32_t mode,
                   BlendFunction blend, void* parameter) {
    for (int32_t row = 0; row < area.height; ++row)
        putNarrowRow(pixelAt<uint8_t>(target, area.targetX, area.targetY + row),
                     pixelAt<uint8_t>(source, area.sourceX, area.sourceY + row), area.width,
                     source.bytesPerPixel, mode, blend, parameter);
}

}  // namespace

void putImage(ImageBuffer* target, float x, float y, const ImageBuffer* source, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2, int32_t cornerMode, int32_t mode, int32_t constantAlpha, BlendFunction blend,
              void* blendParameter) {
    ImageBuffer* window = windowFramebuffer();
    if (!window || !source) return;
    if (!target) target = window;
    if (target->bytesPerPixel != source->bytesPerPixel) return;
    if (mode < PUT_TRANSPARENT || mode > PUT_BLEND || (mode == PUT_CUSTOM && !blend)) return;
    PutArea area;
    if (!placeArea(*target, *source, x, y, x1, y1, x2, y2, cornerMode, area)) return;

    if (source->bytesPerPixel != 4) {
        putNarrowRows(*target, *source, area, mode, blend, blendParameter);
    } else if (mode == PUT_CUSTOM) {
        putCustomRows(*target, *source, area, blend, blendParameter);
    } else {
        // A buffer put onto itself keeps the strict pixel order only in the scalar loops.
        const PutRowLoop loop = target == source ? scalarRowLoopFor(mode) : rowLoopFor(mode);
        putRows(*target, *source, area, loop, static_cast<uint32_t>(std::clamp(constantAlpha, 0, 255)));
    }
}

}  // namespace kst
