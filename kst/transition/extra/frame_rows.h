#pragma once
// What the four kinds share: the progress they animate, and whole rows of the two pictures.

#include <cstdint>
#include <cstring>

#include "kst/transition/kinds/transition.h"

namespace kst::extra {

// Starts the kind tween with one value, from 0 to 1 over `duration` seconds.
void prepareProgress(int32_t easing, float duration);

// The tween's progress, NaN included, as it is (not clamped); 0 when no tween runs.
double progress();
// The progress held to 0…1 (NaN counts as 0).
double clampedProgress();

// The three buffers of a frame, when all have 4-byte pixels; rows are clipped to the
// smallest width and height.
struct FrameBuffers {
    const ImageBuffer* outgoing = nullptr;
    const ImageBuffer* incoming = nullptr;
    ImageBuffer* target = nullptr;
    int32_t width = 0, height = 0;

    const uint32_t* outgoingRow(int32_t y) const { return reinterpret_cast<const uint32_t*>(outgoing->row(y)); }
    const uint32_t* incomingRow(int32_t y) const { return reinterpret_cast<const uint32_t*>(incoming->row(y)); }
    uint32_t* targetRow(int32_t y) const { return reinterpret_cast<uint32_t*>(target->row(y)); }
};

// False when a picture or the target (the window, for an image without a buffer) is missing
// or has other than 4-byte pixels: the frame is then left alone.
bool frameBuffers(Image& target, FrameBuffers& frame);

inline void copyPixels(uint32_t* to, const uint32_t* from, int32_t count) {
    if (count > 0) std::memcpy(to, from, static_cast<size_t>(count) * sizeof(uint32_t));
}

// Each pixel from the incoming picture where its entry in `order` is below `cut`, else from
// the outgoing picture; `order` holds one entry per pixel, rows `orderWidth` entries apart.
// Two bytes an entry keep the frame close to the speed of a plain copy.
void drawByOrder(const FrameBuffers& frame, const uint16_t* order, int32_t orderWidth, uint32_t cut);

// Each kind's prepare and draw.
void prepareDissolve(int32_t easing, float duration);
void drawDissolve(Image& target);
void prepareIris(int32_t easing, float duration);
void drawIris(Image& target);
void preparePixelate(int32_t easing, float duration);
void drawPixelate(Image& target);
void prepareClockWipe(int32_t easing, float duration);
void drawClockWipe(Image& target);

}  // namespace kst::extra
