// drawSprite against drawOnto and against the rule written out here: each target pixel's
// centre mapped back into the source region, for quarter turns, mirrors and whole scales;
// tint; smooth edges and their coverage; bad numbers, clipping, 2-byte pixels and the window.

#include <cmath>
#include <limits>

#include "draw2d_fixture.h"
#include "kst/draw2d/sprite.h"
#include "kst/imaging/blend_modes.h"
#include "kst/imaging/draw.h"

namespace kst::test {

namespace {

// Draws a small marked sprite over a plain background and compares whole images, so a stray pixel
// fails a test as surely as a missing one. Expected pictures come from three sources: drawOnto
// with equivalent arguments, a separate inverse mapping for quarter turns, and summed coverage
// where smooth edges make exact pixels impractical. The remaining tests cover the limits: input
// that must leave the target alone, scales far beyond the target, narrow pixels and the window.
// Draws go to fresh copies of the background where results must not build on one another.
class SpriteTest : public Draw2dTest {
protected:
    // The base class runs first, since it checks that the window is there. Both pictures are
    // refilled for each test, so a test may change them freely.
    void SetUp() override {
        Draw2dTest::SetUp();
        markPixels(sprite);
        fillPixels(background, 0xFF204060);
    }
    Image sprite{5, 3, 0, 32};
    Image background{20, 16, 0, 32};
};

TEST_F(SpriteTest, UnturnedAtWholePixelsDrawsWhatDrawOntoDrawsInEveryMode) {
    // Pairs a sprite draw with the drawOnto arguments that must give the same picture. With
    // inclusive corners the whole 5 × 3 sprite is 0, 0 to 4, 2.
    struct Case {
        SpriteDraw how;
        int32_t x, y, sx, sy, sw, sh;  // the same draw by drawOnto, its far corner inclusive
    };
    SpriteDraw whole;
    whole.x = 3, whole.y = 4;
    SpriteDraw region = whole;
    region.sourceX = 1, region.sourceY = 1, region.sourceWidth = 3, region.sourceHeight = 2;
    SpriteDraw originMoved = region;
    // The origin is the point that lands on x, y, measured inside the region: 5 − 2 and 5 − 1 put
    // the corner back at (3, 4), the same place as the plain region.
    originMoved.originX = 2, originMoved.originY = 1, originMoved.x = 5, originMoved.y = 5;
    SpriteDraw clippedOnTarget = whole;
    clippedOnTarget.x = -2, clippedOnTarget.y = 14;
    SpriteDraw regionPastTheImage = whole;
    regionPastTheImage.sourceX = -2, regionPastTheImage.sourceWidth = 5;  // columns 0…2, placed 2 to the right
    SpriteDraw oneColumn = whole;
    oneColumn.sourceX = 4, oneColumn.sourceWidth = 1;
    const Case cases[] = {
        {whole, 3, 4, 0, 0, 4, 2},
        {region, 3, 4, 1, 1, 2, 1},
        {originMoved, 3, 4, 1, 1, 2, 1},
        {clippedOnTarget, -2, 14, 0, 0, 4, 2},
        {regionPastTheImage, 5, 4, 0, 0, 2, 2},
        {oneColumn, 3, 4, 4, 0, 4, 2},
    };
    // Smoothing is tried as well because on whole pixels without a turn each centre falls on a
    // source centre and no edge is partly covered, so it must change nothing.
    for (const Case& c : cases)
        for (const bool smooth : {false, true})
            for (int32_t mode = BLEND_COPY; mode <= BLEND_BLUE; ++mode) {
                SCOPED_TRACE(testing::Message()
                             << "case " << (&c - cases) << ", mode " << mode << ", smooth " << smooth);
                // Both start as equal copies of the background, since most blend results depend on
                // what lies below.
                Image bySprite(background, 0, 0, 0, 0), byDraw(background, 0, 0, 0, 0);
                SpriteDraw how = c.how;
                how.mode = mode;
                how.smooth = smooth;
                drawSprite(sprite, bySprite, how);
                drawOnto(sprite, byDraw, c.x, c.y, c.sx, c.sy, c.sw, c.sh, mode);
                EXPECT_EQ(pixelsOf(bySprite), pixelsOf(byDraw));
            }
}

// The rule: target pixel (tx, ty) shows source pixel (floor(u), floor(v)) when 0 ≤ u < w and
// 0 ≤ v < h, with (u, v) its centre taken back through the turn and the scales.
Pixels expectedNearest(const Image& source, const Image& target, const SpriteDraw& how) {
    Pixels expected = pixelsOf(target);
    const double radians = how.angle * 3.14159265358979323846 / 180;
    // Rounding removes the tiny remainder that cos 90° has in doubles, which could push a centre
    // lying exactly on a pixel border to the wrong side.
    const double c = std::round(std::cos(radians)), s = std::round(std::sin(radians));  // quarter turns only
    for (int32_t ty = 0; ty < target.height; ++ty)
        for (int32_t tx = 0; tx < target.width; ++tx) {
            // For a 90° turn about (9, 7), target pixel (8, 7) has dx = −0.5 and dy = 0.5; with c
            // = 0 and s = 1 that gives u = 0.5 and v = 0.5, so it shows source pixel (0, 0).
            const double dx = tx + 0.5 - how.x, dy = ty + 0.5 - how.y;
            const double u = how.originX + (c * dx + s * dy) / how.scaleX;
            const double v = how.originY + (-s * dx + c * dy) / how.scaleY;
            if (u >= 0 && u < source.width && v >= 0 && v < source.height)
                expected[ty * target.width + tx] =
                    getPixel(source, {static_cast<int32_t>(std::floor(u)), static_cast<int32_t>(std::floor(v))});
        }
    return expected;
}

TEST_F(SpriteTest, QuarterTurnsMirrorsAndWholeScalesMovePixelsExactly) {
    struct Case {
        double angle, scaleX, scaleY, originX, originY;
    };
    // Angles past a full turn and below zero must act as their quarter turn. Origins at half
    // pixels put the centres exactly on source borders: in the last case target column 8 gives u =
    // 0, which is in, and column 13 gives u = 5, which is out.
    const Case cases[] = {
        {90, 1, 1, 0, 0}, {180, 1, 1, 0, 0}, {270, 1, 1, 0, 0},  {-90, 1, 1, 2.5, 1.5}, {450, 1, 1, 0, 0},
        {0, -1, 1, 0, 0}, {0, 1, -1, 0, 0},  {0, -1, -1, 5, 3},  {90, -1, 1, 1, 1},     {0, 2, 2, 0, 0},
        {0, 3, 1, 0, 0},  {270, 2, 3, 2, 1}, {180, -2, 2, 0, 0}, {0, 1, 1, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << ", scales " << c.scaleX << " " << c.scaleY);
        SpriteDraw how;
        how.x = 9, how.y = 7, how.angle = c.angle, how.scaleX = c.scaleX, how.scaleY = c.scaleY;
        how.originX = c.originX, how.originY = c.originY;
        how.mode = BLEND_COPY;
        Image target(background, 0, 0, 0, 0);
        // Must come before the draw, because it reads the untouched target.
        const Pixels expected = expectedNearest(sprite, target, how);
        drawSprite(sprite, target, how);
        EXPECT_EQ(pixelsOf(target), expected);
    }
}

TEST_F(SpriteTest, QuarterTurnDrawsInEveryModeAsDrawOntoDrawsTheTurnedPicture) {
    // The sprite turned by hand: source (x, y) at column 2 − y, row x of a 3 × 5 picture.
    Image turned(3, 5, 0, 32);
    // Source column x becomes row x and source row 0 becomes the right-hand column, which is a
    // clockwise turn with y pointing down.
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x) setPixel(turned, {2 - y, x}, marked(x, y));
    for (int32_t mode = BLEND_COPY; mode <= BLEND_BLUE; ++mode) {
        SCOPED_TRACE(mode);
        Image bySprite(background, 0, 0, 0, 0), byDraw(background, 0, 0, 0, 0);
        SpriteDraw how;
        how.x = 9, how.y = 4, how.angle = 90, how.mode = mode;  // the sprite's top-left corner lands at (9, 4)
        drawSprite(sprite, bySprite, how);
        // The turned picture extends left from the corner at x = 9 and is 3 wide, so it covers
        // columns 6 to 8.
        drawOnto(turned, byDraw, 6, 4, 0, 0, 0, 0, mode);
        EXPECT_EQ(pixelsOf(bySprite), pixelsOf(byDraw));
    }
}

TEST_F(SpriteTest, TintMultipliesEachChannelRounded) {
    SpriteDraw how;
    how.tint = 0x80FF4000;
    how.angle = 180;  // through the sampling path, not drawOnto
    // Half a turn about (5, 3) brings the 5 × 3 sprite back onto columns 0 to 4 and rows 0 to 2,
    // reversed both ways; hence the 4 − x and 2 − y below.
    how.x = 5, how.y = 3;
    how.mode = BLEND_COPY;
    Image target(background, 0, 0, 0, 0);
    drawSprite(sprite, target, how);
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            const uint32_t s = marked(4 - x, 2 - y);
            uint32_t expected = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Rounding shows in the green of source row 2: 2 × 64 / 255 is 0.502 and gives 1,
                // where cutting off would give 0. An exact half cannot occur, because 255 is odd.
                const double product = ((s >> shift) & 0xFF) * ((how.tint >> shift) & 0xFF) / 255.0;
                expected |= static_cast<uint32_t>(std::nearbyint(product)) << shift;
            }
            EXPECT_EQ(getPixel(target, {x, y}), expected) << x << ", " << y;
        }
}

// An opaque white sprite drawn over transparent black: each pixel's red is its coverage.
class CoverageOfSprite : public Draw2dTest {
protected:
    // Sums coverage in units of whole pixels, so the result can be compared directly with an area.
    // The sprite must lie wholly inside the 40 × 40 target, or the clipped part would be missing
    // from the sum.
    double coveredArea(const SpriteDraw& how) {
        Image target(40, 40, 0x00000000, 32);
        drawSprite(white, target, how);
        double sum = 0;
        for (const uint32_t pixel : pixelsOf(target)) sum += ((pixel >> 16) & 0xFF) / 255.0;
        return sum;
    }
    Image white{8, 6, 0xFFFFFFFF, 32};
};

TEST_F(CoverageOfSprite, SmoothEdgesAddUpToTheSpritesAreaAndLieBetweenNoneAndFull) {
    for (const double angle : {0.0, 17.0, 30.0, 45.0, 90.0, 123.4}) {
        for (const double scale : {0.5, 1.0, 2.0}) {
            SpriteDraw how;
            // The origin is the sprite's centre, so at scale 2 its corners stay within 10 pixels
            // of (20.3, 19.8) at any angle and nothing is clipped. The fractional position leaves
            // partly covered edges even without a turn.
            how.x = 20.3, how.y = 19.8, how.originX = 4, how.originY = 3;
            how.angle = angle, how.scaleX = scale, how.scaleY = scale;
            how.smooth = true;
            how.mode = BLEND_NORMAL;
            SCOPED_TRACE(testing::Message() << "angle " << angle << ", scale " << scale);
            // Each pixel's coverage is rounded to a 255th.
            EXPECT_NEAR(coveredArea(how), 48 * scale * scale, 0.05 + 0.02 * scale * 8);
        }
    }
    // A right sum alone could hide edges drawn without smoothing, so this counts the pixels that
    // are neither empty nor full. The sprite is one color throughout, which means such pixels can
    // come from its edges alone.
    SpriteDraw turned;
    turned.x = 20, turned.y = 20, turned.angle = 30, turned.smooth = true, turned.mode = BLEND_NORMAL;
    Image target(40, 40, 0x00000000, 32);
    drawSprite(white, target, turned);
    int32_t partial = 0;
    for (const uint32_t pixel : pixelsOf(target)) partial += pixel != 0 && pixel != 0xFFFFFFFF;
    EXPECT_GT(partial, 10);
}

TEST_F(SpriteTest, BadNumbersAndEmptyRegionsDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    std::vector<SpriteDraw> draws;
    // Puts each bad value into one field at a time, leaving the others usable, so that every field
    // is shown to be checked by itself.
    for (double SpriteDraw::*field : {&SpriteDraw::x, &SpriteDraw::y, &SpriteDraw::originX, &SpriteDraw::originY,
                                      &SpriteDraw::angle, &SpriteDraw::scaleX, &SpriteDraw::scaleY})
        for (const double bad : {nan, inf, -inf}) {
            SpriteDraw how;
            how.x = 4, how.y = 4;
            how.*field = bad;
            draws.push_back(how);
        }
    for (int32_t SpriteDraw::*field : {&SpriteDraw::sourceWidth, &SpriteDraw::sourceHeight}) {
        SpriteDraw how;
        how.*field = -1;
        draws.push_back(how);
    }
    // A zero scale has no inverse to map a target pixel back with. Source column 5 is the first
    // one past the 5-wide sprite, and the far positions are finite but miss the target entirely.
    SpriteDraw zeroScale, outsideImage, farAway, farAwayTurned;
    zeroScale.scaleY = 0;
    outsideImage.sourceX = 5;
    farAway.x = 1e9, farAway.y = -1e9;
    farAwayTurned = farAway;
    farAwayTurned.angle = 33;
    farAwayTurned.smooth = true;
    draws.insert(draws.end(), {zeroScale, outsideImage, farAway, farAwayTurned});
    for (const bool smooth : {false, true})
        for (SpriteDraw how : draws) {
            // Works on a copy of the entry, and keeps smoothing on for an entry that already asked
            // for it in both passes.
            how.smooth = how.smooth || smooth;
            // With copying, even a clear sprite pixel drawn by mistake would change the
            // background.
            how.mode = BLEND_COPY;
            Image target(background, 0, 0, 0, 0);
            drawSprite(sprite, target, how);
            EXPECT_EQ(pixelsOf(target), pixelsOf(background)) << "entry " << (&how - draws.data());
        }
}

TEST_F(SpriteTest, HugeScalesAndCoordinatesAreClippedToTheTarget) {
    SpriteDraw huge;
    huge.scaleX = huge.scaleY = 1e9;
    // The origin is the centre of source pixel (2, 1) and lands in the middle of the target.
    // Target centres lie less than 13 pixels away, which at this scale is about a
    // hundred-millionth of a source pixel, so the turn cannot carry them out of that pixel.
    huge.originX = 2.5, huge.originY = 1.5, huge.x = 10, huge.y = 8, huge.angle = 10;
    huge.mode = BLEND_COPY;
    Image target(background, 0, 0, 0, 0);
    drawSprite(sprite, target, huge);
    // The middle pixel of the sprite fills the whole target.
    EXPECT_EQ(pixelsOf(target), Pixels(20 * 16, marked(2, 1)));
    huge.smooth = true;  // between the middle pixel's centre and its neighbours', everywhere
    Image smoothTarget(background, 0, 0, 0, 0);
    drawSprite(sprite, smoothTarget, huge);
    // Compares red and green alone; blue and alpha are left out.
    for (const uint32_t pixel : pixelsOf(smoothTarget)) EXPECT_EQ(pixel & 0x00FFFF00, marked(2, 1) & 0x00FFFF00);
}

TEST_F(SpriteTest, TwoBytePixelsAndTheWindowDrawAsDrawOntoDoes) {
    Image narrowSprite(4, 4, 0, 16), narrowTarget(8, 8, 0, 16), expected(8, 8, 0, 16);
    // The values run from 1 to 52 and are all different, so each pixel can be recognised and none
    // looks like the empty target.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) setPixel(narrowSprite, {x, y}, static_cast<uint32_t>(x * 16 + y + 1));
    SpriteDraw how;
    how.x = 5, how.y = 1, how.angle = 90, how.mode = BLEND_COPY, how.smooth = true;
    drawSprite(narrowSprite, narrowTarget, how);
    // A quarter turn clockwise about (5, 1): source column x lands on row 1 + x, source row y
    // on column 4 − y.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(getPixel(narrowTarget, {4 - y, 1 + x}) & 0xFFFF, x * 16u + y + 1);
    Image fourBytes(4, 4, 0xFFFFFFFF, 32);
    const Pixels before = pixelsOf(narrowTarget);
    drawSprite(fourBytes, narrowTarget, how);  // another pixel size: nothing
    EXPECT_EQ(pixelsOf(narrowTarget), before);

    Image window;
    SpriteDraw onWindow;
    // Half a turn about (60, 46) makes the sprite extend up and left, over columns 55 to 59 and
    // rows 43 to 45. Its first pixel therefore ends at the lower right and its last at the upper
    // left.
    onWindow.x = 60, onWindow.y = 46, onWindow.mode = BLEND_COPY, onWindow.angle = 180;
    drawSprite(sprite, window, onWindow);
    // Reads the framebuffer back through a separate image, which shows that the
    // default-constructed target really stood for the window.
    Image shown(windowFramebuffer(), 0, 0, 0, 0);
    EXPECT_EQ(getPixel(shown, {59, 45}), marked(0, 0));
    EXPECT_EQ(getPixel(shown, {55, 43}), marked(4, 2));
}

TEST_F(SpriteTest, FadedImagesAreSkippedAsDrawOntoSkipsThem) {
    setOpacity(sprite, 3);
    Image target(background, 0, 0, 0, 0);
    SpriteDraw how;
    // At 45° the draw has no equivalent drawOnto call, so the opacity has to be respected on the
    // sampling path too. The position is inside the target, where a sprite that was not skipped
    // would show.
    how.angle = 45, how.x = 8, how.y = 8;
    drawSprite(sprite, target, how);
    EXPECT_EQ(pixelsOf(target), pixelsOf(background));
}

}  // namespace

}  // namespace kst::test
