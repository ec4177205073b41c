// The README's sprites-and-shapes example, compiled from the README itself, draws.

#include "draw2d_fixture.h"
#include "kst/draw2d/sprite.h"

void drawShip(kst::Image& target, const kst::Image& ship, const kst::SpriteSheet& coin, double seconds);

namespace kst::test {

namespace {

TEST_F(Draw2dTest, ReadmeExampleDrawsOntoTheWindow) {
    Image ship(24, 16, 0xFFFFFFFF, 32);
    SpriteSheet coin;
    create(coin.image, 64, 16, 0xFFFFD040, 32);
    coin.frameWidth = coin.frameHeight = 16;
    Image window;
    drawShip(window, ship, coin, 0.5);
    Image shown(windowFramebuffer(), 0, 0, 0, 0);
    EXPECT_NE(getPixel(shown, {40, 40}), 0u);  // the coin, dimmed
}

}  // namespace

}  // namespace kst::test
