// The four extra kinds' frames against small pictures worked out by hand, and every kind
// under every curve starting on the outgoing picture and ending on the incoming one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kst/transition/extra/extra_transitions.h"
#include "platform/common/workers.h"
#include "tests/transition/kinds/transition_fixture.h"

namespace kst::test {
namespace {

// A picture from rows of characters: 'I' takes the incoming picture's pixel, 'O' the
// outgoing one's.
Picture fromRows(const std::vector<std::string>& rows, const Picture& outgoing, const Picture& incoming) {
    Picture picture(outgoing.width, outgoing.height, 0);
    for (int32_t y = 0; y < picture.height; ++y)
        for (int32_t x = 0; x < picture.width; ++x)
            picture.at(x, y) = rows[y][x] == 'I' ? incoming.at(x, y) : outgoing.at(x, y);
    return picture;
}

using ExtraKinds = TransitionFixture;

TEST_F(ExtraKinds, RegisteredTogetherAfterTheBuiltInKinds) {
    EXPECT_EQ(pixelateTransition(), TRANSITION_FIRST_OWN_KIND + 2);
    EXPECT_EQ(dissolveTransition(), TRANSITION_FIRST_OWN_KIND);
    EXPECT_EQ(irisTransition(), TRANSITION_FIRST_OWN_KIND + 1);
    EXPECT_EQ(clockWipeTransition(), TRANSITION_FIRST_OWN_KIND + 3);
    EXPECT_EQ(lastTransitionKind(), clockWipeTransition());
}

// The 4 × 4 dissolve's fixed order: pixel (x, y) switches at step ORDER[y][x] + 1 of 16.
constexpr int32_t ORDER[4][4] = {{9, 7, 13, 1}, {6, 4, 12, 10}, {15, 2, 14, 11}, {0, 5, 3, 8}};

TEST_F(ExtraKinds, DissolveTakesOnePixelMoreEachSixteenthInAFixedOrder) {
    for (int32_t direction : {DIRECTION_RIGHT, DIRECTION_UP_LEFT}) {
        open(4, 4);
        beginTransition(dissolveTransition(), direction, EASE_LINEAR, 1.0f);
        for (int32_t k = 0; k <= 16; ++k) {
            std::vector<std::string> rows(4, "OOOO");
            for (int32_t y = 0; y < 4; ++y)
                for (int32_t x = 0; x < 4; ++x)
                    if (ORDER[y][x] < k) rows[y][x] = 'I';
            EXPECT_TRUE(samePicture(frameAt(k / 16.0), fromRows(rows, outgoing, incoming))) << "step " << k;
        }
    }
}

// The dissolve's order written out: a Fisher and Yates shuffle from the end on the fixed
// generator, each rank scaled to at most 65,536 steps.
std::vector<uint32_t> dissolvePlaces(int32_t width, int32_t height, uint32_t& steps) {
    const auto count = static_cast<uint32_t>(width * height);
    std::vector<uint32_t> ranks(count);
    for (uint32_t i = 0; i < count; ++i) ranks[i] = i;
    uint64_t state = 0x4B455354u;
    for (uint32_t i = count; i > 1; --i) {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        std::swap(ranks[i - 1], ranks[(z ^ (z >> 31)) % i]);
    }
    steps = std::min(count, 65536u);
    for (uint32_t& rank : ranks) rank = static_cast<uint32_t>(uint64_t{rank} * steps / count);
    return ranks;
}

// More pixels than steps, on one worker, two and seven (the tables split however small).
TEST_F(ExtraKinds, DissolveOrderOnALargePictureIsTheShuffleOnAnyWorkerCount) {
    const int32_t width = 300, height = 240;
    uint32_t steps = 0;
    const std::vector<uint32_t> places = dissolvePlaces(width, height, steps);
    for (const int32_t workers : {1, 2, 7}) {
        setWorkerCount(workers);
        setWorkerThreshold(0);
        open(width + workers, height);  // a new size each time, so the order is made again
        open(width, height);
        beginTransition(dissolveTransition(), DIRECTION_RIGHT, EASE_LINEAR, 1.0f);
        for (const double t : {0.25, 0.5, 0.875}) {
            const auto cut = static_cast<uint32_t>(std::nearbyint(t * steps));
            Picture expected(width, height, 0);
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x)
                    expected.at(x, y) = places[static_cast<size_t>(y) * width + x] < cut ? incoming.at(x, y) : outgoing.at(x, y);
            EXPECT_TRUE(samePicture(frameAt(t), expected)) << workers << " workers at " << t;
        }
    }
    setWorkerCount(0);
    setWorkerThreshold(DEFAULT_WORKER_THRESHOLD);
}

// On 9 × 9 the half diagonal is √40.5, so halfway the radius² is 10.125: the centres within
// it (distance² 0…10 from the middle pixel) are inside.
const std::vector<std::string> IRIS_HALFWAY = {
    "OOOOOOOOO",
    "OOOIIIOOO",
    "OOIIIIIOO",
    "OIIIIIIIO",
    "OIIIIIIIO",
    "OIIIIIIIO",
    "OOIIIIIOO",
    "OOOIIIOOO",
    "OOOOOOOOO",
};

TEST_F(ExtraKinds, IrisHalfwayOnNineByNineOpensAndCloses) {
    open(9, 9);
    beginTransition(irisTransition(), DIRECTION_DOWN, EASE_LINEAR, 1.0f);
    EXPECT_TRUE(samePicture(frameAt(0), outgoing));
    EXPECT_TRUE(samePicture(frameAt(0.5), fromRows(IRIS_HALFWAY, outgoing, incoming)));
    EXPECT_TRUE(samePicture(frameAt(1.0), incoming));

    // Closing: the outgoing picture inside the same circle, the incoming one around it.
    open(9, 9);
    beginTransition(irisTransition(), DIRECTION_UP_LEFT, EASE_LINEAR, 1.0f);
    EXPECT_TRUE(samePicture(frameAt(0), outgoing));
    EXPECT_TRUE(samePicture(frameAt(0.5), fromRows(IRIS_HALFWAY, incoming, outgoing)));
    EXPECT_TRUE(samePicture(frameAt(1.0), incoming));
}

TEST(PixelateBlockSize, RisesToATwelfthOfTheShorterSideHalfway) {
    struct Case {
        double progress;
        int32_t width, height, size;
    };
    for (const Case& c : {Case{0, 48, 36, 1}, Case{0.1, 48, 36, 1}, Case{0.25, 48, 36, 2}, Case{0.5, 48, 36, 3},
                          Case{0.75, 48, 36, 2}, Case{1, 48, 36, 1}, Case{0.5, 640, 480, 40}, Case{0.5, 11, 400, 1},
                          Case{-0.3, 640, 480, 1}, Case{1.4, 640, 480, 1}, Case{0.5 / 39, 640, 480, 2}})
        EXPECT_EQ(pixelateBlockSize(c.progress, c.width, c.height), c.size) << c.progress << " " << c.width;
}

// Blocks from the top-left corner in the colour of their centre pixel, the last ones cut by
// the edge and coloured from the edge pixel.
Picture blocksOf(const Picture& from, int32_t size) {
    return Picture::of(from.width, from.height, [&](int32_t x, int32_t y) {
        const int32_t left = x / size * size, top = y / size * size;
        return from.at(std::min(left + size / 2, from.width - 1), std::min(top + size / 2, from.height - 1));
    });
}

TEST_F(ExtraKinds, PixelateCoarsensTheOutgoingPictureAndSharpensTheIncomingOne) {
    open(38, 37);  // largest block 3; the last column and row of blocks are 2 and 1 pixels
    beginTransition(pixelateTransition(), 0, EASE_LINEAR, 1.0f);
    EXPECT_TRUE(samePicture(frameAt(0), outgoing));
    EXPECT_TRUE(samePicture(frameAt(0.25), blocksOf(outgoing, 2)));
    const Picture halfway = frameAt(0.5);
    EXPECT_TRUE(samePicture(halfway, blocksOf(incoming, 3)));
    // The block at (36, 36) is 2 × 1 pixels, coloured from its clamped centre (37, 36).
    EXPECT_EQ(halfway.at(36, 36), incoming.at(37, 36));
    EXPECT_TRUE(samePicture(frameAt(0.75), blocksOf(incoming, 2)));
    EXPECT_TRUE(samePicture(frameAt(1.0), incoming));
}

// On 8 × 8 no pixel centre lies on an axis: a quarter turn is one quadrant exactly.
TEST_F(ExtraKinds, ClockWipeSweepsQuadrantsFromTwelveOClock) {
    const std::vector<std::string> topRight = {"OOOOIIII", "OOOOIIII", "OOOOIIII", "OOOOIIII",
                                               "OOOOOOOO", "OOOOOOOO", "OOOOOOOO", "OOOOOOOO"};
    const std::vector<std::string> rightHalf = {"OOOOIIII", "OOOOIIII", "OOOOIIII", "OOOOIIII",
                                                "OOOOIIII", "OOOOIIII", "OOOOIIII", "OOOOIIII"};
    const std::vector<std::string> topLeft = {"IIIIOOOO", "IIIIOOOO", "IIIIOOOO", "IIIIOOOO",
                                              "OOOOOOOO", "OOOOOOOO", "OOOOOOOO", "OOOOOOOO"};
    open(8, 8);
    beginTransition(clockWipeTransition(), DIRECTION_RIGHT, EASE_LINEAR, 1.0f);
    EXPECT_TRUE(samePicture(frameAt(0), outgoing));
    EXPECT_TRUE(samePicture(frameAt(0.25), fromRows(topRight, outgoing, incoming)));
    EXPECT_TRUE(samePicture(frameAt(0.5), fromRows(rightHalf, outgoing, incoming)));
    EXPECT_TRUE(samePicture(frameAt(1.0), incoming));
    open(8, 8);
    beginTransition(clockWipeTransition(), DIRECTION_LEFT, EASE_LINEAR, 1.0f);
    EXPECT_TRUE(samePicture(frameAt(0.25), fromRows(topLeft, outgoing, incoming)));
    // A sixteenth of a turn (22.5°) anticlockwise: the centres at (−0.5, 3.5), (−0.5, 2.5)
    // and (−0.5, 1.5) from the middle are 8.1°, 11.3° and 18.4° round; (−0.5, 0.5) is 45°.
    const std::vector<std::string> early = {"OOOIOOOO", "OOOIOOOO", "OOOIOOOO", "OOOOOOOO",
                                            "OOOOOOOO", "OOOOOOOO", "OOOOOOOO", "OOOOOOOO"};
    EXPECT_TRUE(samePicture(frameAt(0.0625), fromRows(early, outgoing, incoming)));
}

// Every curve, overshooting ones included: the first frame is the outgoing picture, the last
// the incoming one, and every frame between takes each pixel from one of the two pictures
// (the dissolve, iris and wipe at the same place; the pixelate anywhere in them).
TEST_F(ExtraKinds, EveryCurveStartsOnTheOutgoingAndEndsOnTheIncomingPicture) {
    const int32_t kinds[] = {dissolveTransition(), irisTransition(), pixelateTransition(), clockWipeTransition()};
    for (int32_t kind : kinds)
        for (int32_t easing = EASE_LINEAR; easing <= EASE_IN_OUT_CUBIC; ++easing) {
            open(25, 13);
            beginTransition(kind, DIRECTION_DOWN_LEFT, easing, 1.0f);
            EXPECT_TRUE(samePicture(frameAt(0), outgoing)) << kind << " " << easing;
            for (int32_t step = 1; step < 16; ++step) {
                const Picture frame = frameAt(step / 16.0);
                for (int32_t y = 0; y < 13; ++y)
                    for (int32_t x = 0; x < 25; ++x) {
                        const uint32_t pixel = frame.at(x, y);
                        const bool samePlace = pixel == outgoing.at(x, y) || pixel == incoming.at(x, y);
                        // Each test picture's pixel holds its own position.
                        const int32_t px = (pixel >> 8) & 0xFF, py = pixel & 0xFF;
                        const bool fromEither = px < 25 && py < 13 &&
                                                (pixel == outgoing.at(px, py) || pixel == incoming.at(px, py));
                        ASSERT_TRUE(kind == pixelateTransition() ? fromEither : samePlace)
                            << kind << " " << easing << " at " << x << ", " << y;
                    }
            }
            EXPECT_TRUE(samePicture(frameAt(1.0), incoming)) << kind << " " << easing;
            EXPECT_TRUE(stepRunningTransition());
        }
}

}  // namespace
}  // namespace kst::test
