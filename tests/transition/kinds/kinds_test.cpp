// Each kind's frames at the start, the middle and the end of its tween, against pixels
// worked out from the kind's start and end values and the plain drawing rules.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/workers.h"
#include "transition_fixture.h"

namespace kst::test {
namespace {

// The kinds' start and end values for a W × H picture, written out as a table.
struct Values {
    std::vector<double> from, to;
};

std::vector<double> directionStart(int32_t direction, double w, double h) {
    const double starts[][2] = {{-w, 0}, {w, 0}, {0, -h}, {0, h}, {-w, -h}, {w, -h}, {-w, h}, {w, h}};
    if (direction < 0 || direction > 7) return {0, 0};
    return {starts[direction][0], starts[direction][1]};
}

Values kindValues(int32_t kind, int32_t direction, double w, double h) {
    const std::vector<double> start = directionStart(direction, w, h);
    const std::vector<double> end = {-start[0] == 0 ? 0 : -start[0], -start[1] == 0 ? 0 : -start[1]};
    switch (kind) {
        case TRANSITION_FADE: return {{0}, {255}};
        case TRANSITION_SLIDE_IN: return {start, {0, 0}};
        case TRANSITION_SLIDE_OUT: return {{0, 0}, end};
        case TRANSITION_PUSH: return {{start[0], start[1], 0, 0}, {0, 0, end[0], end[1]}};
        case TRANSITION_ZOOM_IN: return {{w / 2 - 1, h / 2 - 1, 2, 2}, {0, 0, w, h}};
        case TRANSITION_ZOOM_OUT: return {{0, 0, w, h}, {w / 2 - 1, h / 2 - 1, 2, 2}};
        case TRANSITION_INTERLEAVED_ROWS: return {{-w}, {0}};
        default: return {{-h}, {0}};
    }
}

std::vector<double> linearAt(const Values& values, double t) {
    std::vector<double> now;
    for (size_t i = 0; i < values.from.size(); ++i) now.push_back(values.from[i] + (values.to[i] - values.from[i]) * t);
    return now;
}

int64_t nearest(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

// What a kind shows with the values v, on a window cleared to black.
Picture expectedFrame(int32_t kind, const std::vector<double>& v, const Picture& outgoing, const Picture& incoming) {
    Picture frame(outgoing.width, outgoing.height, BLACK);
    const int32_t w = outgoing.width, h = outgoing.height;
    switch (kind) {
        case TRANSITION_FADE:
            frame = outgoing;
            blendOver(frame, incoming, static_cast<int32_t>(std::clamp<int64_t>(nearest(v[0]), 0, 255)));
            break;
        case TRANSITION_SLIDE_IN:
            frame = outgoing;
            copyWhole(frame, incoming, nearest(v[0]), nearest(v[1]));
            break;
        case TRANSITION_SLIDE_OUT:
            frame = incoming;
            copyWhole(frame, outgoing, nearest(v[0]), nearest(v[1]));
            break;
        case TRANSITION_PUSH:
            copyWhole(frame, incoming, nearest(v[0]), nearest(v[1]));
            copyWhole(frame, outgoing, nearest(v[2]), nearest(v[3]));
            break;
        case TRANSITION_ZOOM_IN:
            alphaOver(frame, outgoing);
            scaleInto(frame, incoming, v[0], v[1], v[2], v[3]);
            break;
        case TRANSITION_ZOOM_OUT:
            alphaOver(frame, incoming);
            scaleInto(frame, outgoing, v[0], v[1], v[2], v[3]);
            break;
        case TRANSITION_INTERLEAVED_ROWS:
            alphaOver(frame, outgoing);
            for (int32_t k = 0; k * 10 < h; ++k) copyRect(frame, incoming, nearest(k % 2 ? v[0] : -v[0]), 10 * k, 0, 10 * k, w, 10);
            break;
        default:
            alphaOver(frame, outgoing);
            for (int32_t k = 0; k * 10 < w; ++k) copyRect(frame, incoming, 10 * k, nearest(k % 2 ? v[0] : -v[0]), 10 * k, 0, 10, h);
            break;
    }
    return frame;
}

struct KindCase {
    int32_t kind, direction, width, height;
};

std::string caseName(const ::testing::TestParamInfo<KindCase>& info) {
    const KindCase& c = info.param;
    return "kind" + std::to_string(c.kind) + "_direction" + (c.direction < 0 ? "Minus1" : std::to_string(c.direction)) +
           "_" + std::to_string(c.width) + "x" + std::to_string(c.height);
}

class KindFrames : public TransitionFixture, public ::testing::WithParamInterface<KindCase> {
protected:
    // Linear over 1 second, so the values at 0, 0.5 and 1 are exact.
    void checkStartMiddleAndEnd() {
        const KindCase c = GetParam();
        open(c.width, c.height);
        beginTransition(c.kind, c.direction, EASE_LINEAR, 1.0f);
        const Values values = kindValues(c.kind, c.direction, c.width, c.height);
        for (double t : {0.0, 0.5, 1.0}) {
            EXPECT_TRUE(samePicture(frameAt(t), expectedFrame(c.kind, linearAt(values, t), outgoing, incoming)))
                << "at " << t;
        }
        EXPECT_TRUE(stepRunningTransition());
    }
};

TEST_P(KindFrames, StartMiddleAndEnd) { checkStartMiddleAndEnd(); }

std::vector<KindCase> kindCases() {
    std::vector<KindCase> cases;
    for (int32_t kind : {1, 5, 6, 7, 8}) {
        cases.push_back({kind, 0, 40, 30});
        cases.push_back({kind, 0, 41, 35});  // odd sizes: halves round to even, a short last strip
    }
    for (int32_t kind : {2, 3, 4}) {
        for (int32_t direction = -1; direction <= 8; ++direction) cases.push_back({kind, direction, 41, 31});
    }
    cases.push_back({TRANSITION_INTERLEAVED_COLUMNS, 0, 645, 12});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KindFrames, ::testing::ValuesIn(kindCases()), caseName);

// The same frames with the frame-wide work split into bands (however small the picture) over
// two workers and over seven.
template <int32_t WORKERS>
class KindFramesOnWorkers : public KindFrames {
protected:
    void SetUp() override {
        KindFrames::SetUp();
        setWorkerCount(WORKERS);
        setWorkerThreshold(0);
    }
    void TearDown() override {
        setWorkerCount(0);
        setWorkerThreshold(DEFAULT_WORKER_THRESHOLD);
        KindFrames::TearDown();
    }
};

using KindFramesOnTwoWorkers = KindFramesOnWorkers<2>;
using KindFramesOnSevenWorkers = KindFramesOnWorkers<7>;

std::vector<KindCase> bandedCases() {
    std::vector<KindCase> cases;
    for (int32_t kind = 1; kind <= 8; ++kind) cases.push_back({kind, 4, 41, 35});
    return cases;
}

TEST_P(KindFramesOnTwoWorkers, StartMiddleAndEnd) { checkStartMiddleAndEnd(); }
TEST_P(KindFramesOnSevenWorkers, StartMiddleAndEnd) { checkStartMiddleAndEnd(); }
INSTANTIATE_TEST_SUITE_P(EveryKind, KindFramesOnTwoWorkers, ::testing::ValuesIn(bandedCases()), caseName);
INSTANTIATE_TEST_SUITE_P(EveryKind, KindFramesOnSevenWorkers, ::testing::ValuesIn(bandedCases()), caseName);

using KindDetails = TransitionFixture;

TEST_F(KindDetails, FadeStartsOnTheOutgoingPictureAndIsAt128Halfway) {
    open(40, 30);
    beginTransition(TRANSITION_FADE, 0, EASE_LINEAR, 2.0f);
    EXPECT_TRUE(samePicture(frameAt(0), outgoing));
    EXPECT_EQ(frameAt(1.0).at(3, 4), mixPixel(incomingPixel(3, 4), outgoingPixel(3, 4), 129));  // 127.5 → 128
    EXPECT_TRUE(samePicture(frameAt(2.0), incoming));
}

TEST_F(KindDetails, SlideInToTheRightStartsOutOfSightAndOnlyTheIncomingPictureMoves) {
    open(40, 30);
    beginTransition(TRANSITION_SLIDE_IN, DIRECTION_RIGHT, EASE_LINEAR, 1.0f);
    EXPECT_EQ(transitionTween()->values[0], -40);
    EXPECT_TRUE(samePicture(frameAt(0), outgoing));
    const Picture middle = frameAt(0.5);
    EXPECT_EQ(middle.at(19, 5), incomingPixel(39, 5));
    EXPECT_EQ(middle.at(20, 5), outgoingPixel(20, 5));
}

TEST_F(KindDetails, DiagonalPushShowsBlackInTheOtherTwoCorners) {
    open(40, 30);
    beginTransition(TRANSITION_PUSH, DIRECTION_DOWN_RIGHT, EASE_LINEAR, 1.0f);
    const Picture middle = frameAt(0.5);  // incoming at (-20, -15), outgoing at (20, 15)
    EXPECT_EQ(middle.at(0, 0), incomingPixel(20, 15));
    EXPECT_EQ(middle.at(39, 29), outgoingPixel(19, 14));
    EXPECT_EQ(middle.at(20, 15), outgoingPixel(0, 0));
    for (const auto& [x, y] : {std::pair{39, 0}, {20, 14}, {0, 29}, {19, 15}}) EXPECT_EQ(middle.at(x, y), BLACK);
}

TEST_F(KindDetails, DirectionsOutsideTheTableMoveNothing) {
    for (int32_t direction : {8, -1}) {
        open(41, 31);
        beginTransition(TRANSITION_SLIDE_IN, direction, EASE_OUT_ELASTIC, 1.0f);
        EXPECT_TRUE(samePicture(frameAt(0.3), incoming));
        beginTransition(TRANSITION_SLIDE_OUT, direction, EASE_OUT_ELASTIC, 1.0f);
        EXPECT_TRUE(samePicture(frameAt(0.3), outgoing));
        beginTransition(TRANSITION_PUSH, direction, EASE_OUT_ELASTIC, 1.0f);
        EXPECT_TRUE(samePicture(frameAt(0.3), outgoing));
    }
}

// At the start the rectangle is (W/2 − 1, H/2 − 1, 2, 2): two draws a side, each covering
// 2 × 2 pixels, the second overwriting the first's far column and row.
TEST_F(KindDetails, ZoomInStartsAsThreeByThreePixelsAtTheCentre) {
    open(40, 30);
    beginTransition(TRANSITION_ZOOM_IN, 0, EASE_LINEAR, 1.0f);
    Picture expected = blackWindow();
    alphaOver(expected, outgoing);
    const int32_t sourceColumns[] = {0, 20, 21}, sourceRows[] = {0, 15, 16};
    for (int32_t dx = 0; dx < 3; ++dx)
        for (int32_t dy = 0; dy < 3; ++dy) expected.at(19 + dx, 14 + dy) = incomingPixel(sourceColumns[dx], sourceRows[dy]);
    EXPECT_TRUE(samePicture(frameAt(0), expected));
}

// A back curve pulls the zoom's width below half a pixel early on; such a frame shows only
// the outgoing picture.
TEST_F(KindDetails, ZoomNarrowerThanHalfAPixelDrawsNothingScaled) {
    open(40, 30);
    beginTransition(TRANSITION_ZOOM_IN, 0, EASE_IN_BACK, 1.0f);
    double t = 0.01;
    while (easeInBack(0, t, 1, 2, 38) >= 0.5) t += 0.01;
    ASSERT_LT(t, 0.5);
    Picture expected = blackWindow();
    alphaOver(expected, outgoing);
    const Picture frame = frameAt(t);
    EXPECT_LT(transitionTween()->values[2], 0.5);
    EXPECT_TRUE(samePicture(frame, expected));
}

TEST_F(KindDetails, InterleavedStripCounts) {
    open(645, 12);
    beginTransition(TRANSITION_INTERLEAVED_COLUMNS, 0, EASE_LINEAR, 1.0f);
    EXPECT_EQ(transitionStripCount(), 65);
    const Picture middle = frameAt(0.5);  // offset −6: odd columns 6 up, even ones 6 down
    EXPECT_EQ(middle.at(644, 6), incomingPixel(644, 0));  // the last, 5 pixels wide, from below
    EXPECT_EQ(middle.at(644, 5), mixPixel(outgoingPixel(644, 5), BLACK, 255));
    EXPECT_EQ(middle.at(639, 0), incomingPixel(639, 6));  // the one before, from above
    beginTransition(TRANSITION_INTERLEAVED_ROWS, 0, EASE_LINEAR, 1.0f);
    EXPECT_EQ(transitionStripCount(), 2);
    open(8, 480);
    beginTransition(TRANSITION_INTERLEAVED_ROWS, 0, EASE_LINEAR, 1.0f);
    EXPECT_EQ(transitionStripCount(), 48);
}

// Every whole offset the strips pass through, so each row meets the odd strips only, the
// even ones only, both or neither, with full and short last strips.
TEST_F(KindDetails, InterleavedColumnsAtEveryWholeOffset) {
    for (const auto& [width, height] : {std::pair{40, 30}, std::pair{41, 35}, std::pair{25, 7}}) {
        open(width, height);
        beginTransition(TRANSITION_INTERLEAVED_COLUMNS, 0, EASE_LINEAR, 1.0f);
        const Values values = kindValues(TRANSITION_INTERLEAVED_COLUMNS, 0, width, height);
        for (int32_t step = 0; step < height; ++step) {
            const double t = static_cast<double>(step) / height;
            EXPECT_TRUE(samePicture(frameAt(t), expectedFrame(TRANSITION_INTERLEAVED_COLUMNS, linearAt(values, t),
                                                              outgoing, incoming)))
                << width << " x " << height << ", offset " << step - height;
        }
    }
}

// The zooms every sixteenth of the way (exact values), the still picture showing around
// the scaled one at each size it passes through.
TEST_F(KindDetails, ZoomsAtEverySixteenthOfTheWay) {
    for (const int32_t kind : {TRANSITION_ZOOM_IN, TRANSITION_ZOOM_OUT}) {
        for (const auto& [width, height] : {std::pair{40, 30}, std::pair{41, 35}}) {
            open(width, height);
            beginTransition(kind, 0, EASE_LINEAR, 1.0f);
            const Values values = kindValues(kind, 0, width, height);
            for (int32_t step = 0; step < 16; ++step) {
                const double t = step / 16.0;
                EXPECT_TRUE(samePicture(frameAt(t), expectedFrame(kind, linearAt(values, t), outgoing, incoming)))
                    << "kind " << kind << ", " << width << " x " << height << ", at " << t;
            }
        }
    }
}

// Whatever the curve (overshooting, bouncing, elastic), the frame drawn once the tween has
// finished shows the end values exactly.
TEST_F(KindDetails, EveryCurveEndsExactlyOnTheEndValues) {
    open(23, 17);
    for (int32_t kind = 1; kind <= 8; ++kind) {
        const Values values = kindValues(kind, DIRECTION_UP_LEFT, 23, 17);
        const Picture end = expectedFrame(kind, values.to, outgoing, incoming);
        for (int32_t easing = 0; easing < EASING_COUNT; ++easing) {
            headless::setClock(0);
            beginTransition(kind, DIRECTION_UP_LEFT, easing, 1.0f);
            frameAt(0.999);
            EXPECT_TRUE(samePicture(frameAt(1.0), end)) << "kind " << kind << ", curve " << easing;
            EXPECT_TRUE(stepRunningTransition());
        }
    }
}

TEST_F(KindDetails, FadeUnderABounceReaches255BeforeTheEndAndDipsBack) {
    open(8, 8);
    beginTransition(TRANSITION_FADE, 0, EASE_OUT_BOUNCE, 2.0f);
    Event event{};
    bool reached = false, dipped = false;
    for (double t = 0.01; t < 2.0; t += 0.01) {
        headless::setClock(t);
        updateActiveTweens(0, -1, event);
        const double alpha = std::nearbyint(transitionTween()->values[0]);
        if (alpha >= 255) reached = true;
        if (reached && alpha < 255) dipped = true;
    }
    EXPECT_TRUE(reached);
    EXPECT_TRUE(dipped);
}

// Overshooting curves carry the slide past its end before settling on it.
TEST_F(KindDetails, BackCurveSlideOvershootsThenSettles) {
    open(40, 30);
    beginTransition(TRANSITION_SLIDE_IN, DIRECTION_RIGHT, EASE_OUT_BACK, 1.0f);
    double largest = -40;
    for (double t = 0.05; t < 1.0; t += 0.05) {
        frameAt(t);
        largest = std::max(largest, transitionTween()->values[0]);
    }
    EXPECT_GT(largest, 0.5);
    Picture end = outgoing;
    copyWhole(end, incoming, 0, 0);
    EXPECT_TRUE(samePicture(frameAt(1.0), end));
}

TEST_F(KindDetails, StepRequestsARedrawAndDestroysTheTweenOnceItHasFinished) {
    open(8, 8);
    beginTransition(TRANSITION_ZOOM_OUT, 0, EASE_LINEAR, 1.0f);
    EXPECT_EQ(activeTweens().count, 1);
    engineState().redrawRequested = 0;
    frameAt(0.5);
    EXPECT_FALSE(stepRunningTransition());
    EXPECT_EQ(engineState().redrawRequested, -1);
    frameAt(1.0);
    EXPECT_EQ(activeTweens().count, 0);
    EXPECT_TRUE(stepRunningTransition());
    EXPECT_EQ(transitionTween(), nullptr);
    // Nothing runs any more: the step keeps reporting the end and the draw draws nothing.
    EXPECT_TRUE(stepRunningTransition());
    EXPECT_TRUE(samePicture(frameAt(1.5), blackWindow()));
}

// A kind outside 1…8 has nothing to animate: it shows the incoming picture and ends at its
// first step instead of leaving the engine on the transition screen.
TEST_F(KindDetails, KindOutsideTheTableEndsAtItsFirstStep) {
    for (int32_t kind : {0, 9, -3}) {
        open(8, 8);
        beginTransition(kind, 0, EASE_LINEAR, 1.0f);
        EXPECT_EQ(transitionTween(), nullptr);
        EXPECT_TRUE(samePicture(frameAt(0), incoming));
        engineState().redrawRequested = 0;
        EXPECT_TRUE(stepRunningTransition()) << kind;
        EXPECT_EQ(engineState().redrawRequested, -1);
    }
}

TEST_F(KindDetails, BeginningAgainEndsTheRunningTransitionFirst) {
    open(8, 8);
    beginTransition(TRANSITION_FADE, 0, EASE_LINEAR, 1.0f);
    beginTransition(TRANSITION_PUSH, DIRECTION_LEFT, EASE_LINEAR, 1.0f);
    EXPECT_EQ(activeTweens().count, 1);
    EXPECT_EQ(transitionTween()->count, 4);
    EXPECT_EQ(transitionDirection(), DIRECTION_LEFT);
    abandonRunningTransition();
    EXPECT_EQ(activeTweens().count, 0);
    EXPECT_TRUE(stepRunningTransition());
}

}  // namespace
}  // namespace kst::test
