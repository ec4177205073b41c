/*
 * Turns elapsed time into a frame number and a frame number into a source rectangle on the sheet.
 * Counting and drawing share one grid calculation, so the range check matches the layout. No state
 * is kept between calls, and animationFrame's result can go straight to drawSpriteFrame, which
 * ignores the -1 of an empty animation.
 */
#include <cmath>

#include "kst/draw2d/sprite.h"

namespace kst {

namespace {

// Whole frames of `frame` pixels with `spacing` between them in `size` pixels less the margins.
int32_t framesIn(int32_t size, int32_t frame, int32_t spacing, int32_t margin) {
    if (frame <= 0 || spacing < 0 || margin < 0) return 0;
    const int64_t room = int64_t{size} - 2 * int64_t{margin};
    if (room < frame) return 0;
    // The first frame needs no spacing, each further one does: room 98, frame 16, spacing 2 gives
    // 82 / 18 + 1 = 5.
    return static_cast<int32_t>((room - frame) / (int64_t{frame} + spacing) + 1);
}

}  // namespace

int32_t framesAcross(const SpriteSheet& sheet) {
    return framesIn(sheet.image.width, sheet.frameWidth, sheet.spacing, sheet.margin);
}

int32_t framesDown(const SpriteSheet& sheet) {
    return framesIn(sheet.image.height, sheet.frameHeight, sheet.spacing, sheet.margin);
}

int32_t frameCount(const SpriteSheet& sheet) { return framesAcross(sheet) * framesDown(sheet); }

void drawSpriteFrame(const SpriteSheet& sheet, int32_t frame, Image& target, const SpriteDraw& how) {
    const int32_t across = framesAcross(sheet);
    // Must precede the divisions below: a sheet with no columns has a count of 0 and returns here.
    if (frame < 0 || frame >= frameCount(sheet)) return;
    SpriteDraw framed = how;
    framed.sourceX = sheet.margin + (frame % across) * (sheet.frameWidth + sheet.spacing);
    framed.sourceY = sheet.margin + (frame / across) * (sheet.frameHeight + sheet.spacing);
    framed.sourceWidth = sheet.frameWidth;
    framed.sourceHeight = sheet.frameHeight;
    drawSprite(sheet.image, target, framed);
}

int32_t animationFrame(const SpriteAnimation& animation, double seconds) {
    const auto count = static_cast<int64_t>(animation.frames.size());
    if (count == 0) return -1;
    // Negated comparisons also catch NaN.
    if (!(seconds > 0) || !(animation.secondsPerFrame > 0)) return animation.frames.front();
    const double steps = std::floor(seconds / animation.secondsPerFrame);
    // The bound keeps infinite or huge step counts out of the integer cast.
    if (animation.playback == ANIMATION_ONCE || !(steps < 9e15))
        return animation.frames[steps < double(count) ? static_cast<int64_t>(steps) : count - 1];
    const auto step = static_cast<int64_t>(steps);
    // A single frame would make the ping-pong period below 0.
    if (animation.playback != ANIMATION_PING_PONG || count == 1) return animation.frames[step % count];
    // There and back: 0 … n − 1 … 1, then 0 again.
    const int64_t turn = step % (2 * count - 2);
    // With 4 frames the period is 6, so turn 4 shows index 2.
    return animation.frames[turn < count ? turn : 2 * count - 2 - turn];
}

}  // namespace kst
