#include "kst/engine/engine_internal.h"
#include "kst/imaging/draw.h"

namespace kst {

namespace {

// With no cursor picture the system pointer is the cursor: its position is read now, and it
// is shown or hidden where it stands (only its visibility changes).
void setCursorVisible(int32_t visible) {
    Engine& engine = engineState();
    engine.cursorVisible = visible;
    if (engine.cursorImage) return;
    int32_t wheel = 0, buttons = 0, clip = 0;
    getPointer(engine.pointerX, engine.pointerY, wheel, buttons, clip);
    setPointer(-1, -1, visible != 0 ? 1 : 0, -1);
}

}  // namespace

void showCursor() { setCursorVisible(-1); }

void hideCursor() { setCursorVisible(0); }

void restoreCursorVisible(int32_t visible) {
    Engine& engine = engineState();
    engine.cursorVisible = visible;
    if (!engine.cursorImage) setPointer(-1, -1, visible != 0 ? 1 : 0, -1);
}

Point pointerPosition() {
    const Engine& engine = engineState();
    return {engine.pointerX, engine.pointerY};
}

void setCursorImage(const Image* image, int32_t offsetX, int32_t offsetY) {
    Engine& engine = engineState();
    engine.cursorImage = image;
    if (!image) return;
    engine.cursorOffsetX = offsetX;
    engine.cursorOffsetY = offsetY;
}

int32_t isPointerOver(const Image& image, const Rect& rect, int32_t byColour, uint32_t value) {
    const Engine& engine = engineState();
    int64_t px = engine.pointerX, py = engine.pointerY;
    if (engine.cursorImage) {
        px += engine.cursorOffsetX;
        py += engine.cursorOffsetY;
    }
    // The rectangle's far edges belong to it, so it spans width + 1 columns.
    if (px < rect.x || px > int64_t{rect.x} + rect.width || py < rect.y || py > int64_t{rect.y} + rect.height) return 0;
    const int64_t ix = px - rect.x, iy = py - rect.y;
    if (!image.buffer || ix >= image.width || iy >= image.height) return 0;
    const Point point{static_cast<int32_t>(ix), static_cast<int32_t>(iy)};
    if (byColour == 0) return static_cast<uint32_t>(getAlpha(image, point)) > value ? -1 : 0;
    return getPixel(image, point) != value ? -1 : 0;
}

}  // namespace kst
