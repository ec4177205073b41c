/*
 * Builds a ship and a coin sheet pixel by pixel, then paints a whole demonstration scene from
 * them. makeSprites has to fill the SceneSprites before drawScene reads it. The scene depends only
 * on the sprites, the target's size and the time in seconds, with no state kept between calls, so
 * the same moment gives the same picture. Later drawing covers earlier drawing, which makes the
 * order of calls part of the layout.
 */
#include "scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kst/draw2d/shapes.h"

namespace example {

namespace {

// How much of pixel (x, y) lies inside, from a signed distance to the edge (negative inside),
// as an alpha: the procedural sprites get soft edges without any file.
uint32_t alphaOf(double distance) { return static_cast<uint32_t>(std::clamp(0.5 - distance, 0.0, 1.0) * 255); }

// A ship pointing right: a triangle with a notch at its back, in a gradient.
void makeShip(kst::Image& ship) {
    kst::create(ship, 48, 32, 0x00000000, 32);
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 48; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Both margins are positive between the long sides, which start at heights 2 and 30
            // and meet at (46, 16).
            const double top = (py - 2) - (px / 46) * 14, bottom = (30 - py) - (px / 46) * 14;  // the two long sides
            const double notch = 10 - px + std::fabs(py - 16) * 0.6;
            // The smallest margin decides, negated to fit alphaOf. At pixel (24, 15) the margins
            // are about 6.0, 7.0 and 14.2, so the result is -6.0 and the pixel is opaque.
            const double inside = -std::min({top, bottom, -notch});
            const uint32_t alpha = alphaOf(inside);
            // Runs from 121 at the left to 238 at the right; red follows it up while blue falls
            // from 195 to 136.
            const auto shade = static_cast<uint32_t>(120 + px * 2.5);
            kst::setPixel(ship, {x, y}, alpha << 24 | std::min(shade, 255u) << 16 | 0xA0 << 8 | (255 - shade / 2));
        }
}

// Eight frames of 32 × 32 with 2 pixels between them: a coin seen turning about its
// upright axis.
void makeCoin(kst::SpriteSheet& coin) {
    coin.frameWidth = coin.frameHeight = 32;
    coin.spacing = 2;
    // Eight frames and seven gaps make 270 pixels. The last frame starts at 7 * 34 = 238 and ends
    // at 269, the sheet's last column.
    kst::create(coin.image, 8 * 32 + 7 * 2, 32, 0x00000000, 32);
    for (int32_t frame = 0; frame < 8; ++frame) {
        // Half the coin's visible width: 14 in frame 0, about 9.9 in frame 2. Frame 4 is edge-on,
        // where the cosine is practically 0, and the floor of 1.5 keeps a thin coin and a usable
        // divisor. A ninth frame would equal frame 0, so the loop closes without a jump.
        const double width = std::max(1.5, 14 * std::fabs(std::cos(frame * std::numbers::pi / 8)));
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x) {
                const double dx = (x + 0.5 - 16) / width, dy = (y + 0.5 - 16) / 14;
                // hypot gives 1 on the ellipse's edge; multiplying by the smaller half-axis turns
                // the difference into roughly pixels, as alphaOf expects.
                const double distance = (std::hypot(dx, dy) - 1) * std::min(width, 14.0);
                const uint32_t rim = std::hypot(dx, dy) > 0.75 ? 0x00D08010 : 0x00FFD040;
                kst::setPixel(coin.image, {frame * 34 + x, y}, alphaOf(distance) << 24 | rim);
            }
    }
}

}  // namespace

void makeSprites(SceneSprites& sprites) {
    makeShip(sprites.ship);
    makeCoin(sprites.coin);
    sprites.spin = {{0, 1, 2, 3, 4, 5, 6, 7}, 0.08, kst::ANIMATION_LOOP};
}

void drawScene(const SceneSprites& sprites, kst::Image& target, int32_t width, int32_t height, double seconds) {
    // Held as doubles so that the fractions below do not truncate.
    const double w = width, h = height;
    // A dark sky in bands, then a translucent panel behind the shapes.
    for (int32_t band = 0; band < 8; ++band)
        kst::fillRectangle(target, 0, band * h / 8, w, h / 8, 0xFF000000 | (0x10 + band * 6) << 8 | (0x30 + band * 8));
    kst::fillRoundedRectangle(target, w * 0.03, h * 0.52, w * 0.94, h * 0.45, h * 0.04, 0x60FFFFFF);

    // Sprites: turning, scaling, mirrored, nearest beside smooth, and the coin's animation.
    kst::SpriteDraw ship;
    // The centre of the 48 × 32 ship, so it turns and scales in place. This one SpriteDraw serves
    // five draws, and whatever a draw does not reset carries over to the next.
    ship.originX = 24, ship.originY = 16, ship.smooth = true;
    ship.x = w * 0.12, ship.y = h * 0.2, ship.angle = seconds * 90;
    kst::drawSprite(sprites.ship, target, ship);
    ship.angle = 0, ship.x = w * 0.32;
    // Swings between 0.5 and 2.
    ship.scaleX = ship.scaleY = 1.25 + 0.75 * std::sin(seconds * 2);
    kst::drawSprite(sprites.ship, target, ship);
    ship.scaleX = -1.5, ship.scaleY = 1.5, ship.x = w * 0.52, ship.tint = 0xFFFF8080;  // mirrored, tinted
    kst::drawSprite(sprites.ship, target, ship);
    // Clears the mirroring and the red tint left by the draw before.
    ship.scaleX = ship.scaleY = 3, ship.angle = 20, ship.tint = 0xFFFFFFFF, ship.y = h * 0.38;
    ship.smooth = false, ship.x = w * 0.16;  // nearest: hard pixels
    kst::drawSprite(sprites.ship, target, ship);
    // Only smooth and x change here, so the two large ships differ in nothing but their filtering.
    ship.smooth = true, ship.x = w * 0.42;
    kst::drawSprite(sprites.ship, target, ship);
    kst::SpriteDraw coin;
    coin.originX = coin.originY = 16, coin.scaleX = coin.scaleY = 2, coin.smooth = true;
    coin.x = w * 0.8, coin.y = h * 0.25;
    kst::drawSpriteFrame(sprites.coin, kst::animationFrame(sprites.spin, seconds), target, coin);
    coin.x = w * 0.8, coin.y = h * 0.42, coin.scaleX = coin.scaleY = 1;
    for (int32_t frame = 0; frame < 8; ++frame) {  // the whole sheet, small
        // On a 640-pixel window the frames stand 28.8 apart, from 396.8 to 598.4.
        coin.x = w * 0.62 + frame * w * 0.045;
        kst::drawSpriteFrame(sprites.coin, frame, target, coin);
    }

    // Every shape, in the panel.
    const double row1 = h * 0.6, row2 = h * 0.8, cell = w / 6;
    kst::fillRectangle(target, cell * 0.2, row1 - h * 0.04, cell * 0.6, h * 0.1, 0xC0E04040);
    kst::drawRectangle(target, cell * 1.2, row1 - h * 0.04, cell * 0.6, h * 0.1, 3, 0xFF40E040);
    kst::fillRoundedRectangle(target, cell * 2.2, row1 - h * 0.04, cell * 0.6, h * 0.1, 10, 0xFF4080FF);
    for (int32_t k = 0; k < 6; ++k) {
        const double angle = seconds + k * std::numbers::pi / 6;
        kst::drawLine(target, cell * 3.5, row1 + h * 0.01, cell * 3.5 + std::cos(angle) * cell * 0.35,
                      row1 + h * 0.01 + std::sin(angle) * cell * 0.35, 1 + k * 0.6, 0xFFFFE060);
    }
    const kst::PointD zigzag[5] = {{cell * 4.2, row1 + h * 0.05},
                                   {cell * 4.35, row1 - h * 0.04},
                                   {cell * 4.5, row1 + h * 0.05},
                                   {cell * 4.65, row1 - h * 0.04},
                                   {cell * 4.8, row1 + h * 0.05}};
    kst::drawPolyline(target, zigzag, 5, 4, 0xFFFF60C0, false);
    kst::fillCircle(target, cell * 5.5, row1 + h * 0.01, h * 0.055, 0xFF60E0E0);
    kst::drawCircle(target, cell * 0.5, row2, h * 0.06, 2.5, 0xFFFFFFFF);
    kst::fillEllipse(target, cell * 1.5, row2, cell * 0.35, h * 0.05, 0xFFE09030);
    kst::fillTriangle(target, {cell * 2.2, row2 + h * 0.07}, {cell * 2.5, row2 - h * 0.07},
                      {cell * 2.8, row2 + h * 0.05}, 0xFF9060FF);
    kst::PointD star[10];
    for (int32_t k = 0; k < 10; ++k) {
        // Starting at -pi/2 points the first tip upwards, since y grows downwards; each step adds
        // 36 degrees.
        const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5 + seconds * 0.5;
        // Even corners are tips and odd ones lie at 0.4 of their radius: 38.4 and 15.36 pixels at
        // a height of 480.
        const double r = (k % 2 ? 0.4 : 1.0) * h * 0.08;
        star[k] = {cell * 3.5 + r * std::cos(angle), row2 + r * std::sin(angle)};
    }
    kst::fillPolygon(target, star, 10, 0xFFFFD040);  // concave
    const kst::PointD crossing[5] = {{cell * 4.2, row2 + h * 0.06},
                                     {cell * 4.5, row2 - h * 0.07},
                                     {cell * 4.8, row2 + h * 0.06},
                                     {cell * 4.15, row2 - h * 0.02},
                                     {cell * 4.85, row2 - h * 0.02}};
    kst::fillPolygon(target, crossing, 5, 0xC0FF5050);  // crossing itself: the middle stays filled
    // The same five points as a closed outline, so the crossing edges show over the fill.
    kst::drawPolyline(target, crossing, 5, 1.5, 0xFFFFFFFF, true);
    kst::fillRectangle(target, cell * 5.1, row2 - h * 0.06, cell * 0.8, h * 0.12, 0x80000000);  // translucent
    kst::fillCircle(target, cell * 5.5, row2, h * 0.03, 0xFFFFFFFF);
}

}  // namespace example
