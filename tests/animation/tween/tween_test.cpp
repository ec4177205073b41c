/*
 * Checks a single tween record through its whole life: initialising, setting values and curves,
 * starting, updating, finishing, restarting and destroying. Starting copies the from values into
 * the current values, notes the clock and lists the tween; each update derives the elapsed time
 * from the headless clock and either evaluates the curves or, once the duration is reached, stores
 * the end values and unlists it. Tests move that clock by hand, so the expected values follow from
 * simple arithmetic. A counting curve records its calls and latest arguments in globals, which
 * shows when an update skipped the curve.
 */
#include <gtest/gtest.h>

#include <limits>

#include "kst/animation/tween/tween.h"
#include "platform/headless/headless.h"

namespace kst {
namespace {

// A linear curve that counts its calls and keeps its last arguments.
struct CurveCall {
    double current, time, duration, begin, change;
};
int curveCalls = 0;
// Not cleared between tests, so it means something only after the current test has caused a curve
// call.
CurveCall lastCall{};
double countingCurve(double current, double time, double duration, double begin, double change) {
    ++curveCalls;
    lastCall = {current, time, duration, begin, change};
    return easeLinear(current, time, duration, begin, change);
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        // Starting at 100 instead of 0 keeps an absolute start time from being mistaken for an
        // elapsed time.
        headless::setClock(100);
        curveCalls = 0;
    }
};

TEST_F(TweenTest, InitialisersZeroEverythingAndSetTheCurves) {
    Tween tween;
    initTween(tween, 3, easeOutBounce);
    ASSERT_EQ(tween.count, 3);
    EXPECT_EQ(tween.finished, 0);
    EXPECT_EQ(tween.elapsed, 0);
    EXPECT_EQ(tween.duration, 0);
    EXPECT_EQ(tween.listIndex, 0);
    for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(getTweenFromAt(tween, i), 0);
        EXPECT_EQ(getTweenToAt(tween, i), 0);
        EXPECT_EQ(getTweenValueAt(tween, i), 0);
        EXPECT_EQ(getTweenCurveAt(tween, i), easeOutBounce);
        // Only the function was passed in, so the id has to be found from the curve itself.
        EXPECT_EQ(getTweenEasingAt(tween, i), EASE_OUT_BOUNCE);
    }

    initTweenById(tween, 2, EASE_IN_OUT_CIRC);  // replaces what the record held
    ASSERT_EQ(tween.count, 2);
    EXPECT_EQ(getTweenCurveAt(tween, 2), easeInOutCirc);

    // No curve has the id 99, and such an id falls back to the linear curve instead of leaving the
    // tween without one.
    initSingleTween(tween, 99);
    ASSERT_EQ(tween.count, 1);
    EXPECT_EQ(getTweenCurve(tween), easeLinear);
    EXPECT_EQ(getTweenEasing(tween), EASE_LINEAR);

    initSingleTweenWithCurve(tween, countingCurve);
    EXPECT_EQ(getTweenCurve(tween), countingCurve);
    EXPECT_EQ(getTweenEasing(tween), 0);  // a caller-supplied curve has no id

    initTween(tween, 1, nullptr);
    EXPECT_EQ(getTweenCurve(tween), easeLinear);
}

TEST_F(TweenTest, PlainAccessorsAddressTheFirstValue) {
    Tween tween;
    initTween(tween, 2, easeLinear);
    setTweenFrom(tween, 1.5);
    setTweenTo(tween, 2.5);
    setTweenValue(tween, 3.5);
    // Ids and functions are two views of one setting: choosing the id here must make the curve
    // getter return easeInSine, and setting a function further down must change the id.
    setTweenEasing(tween, EASE_IN_SINE);
    setTweenFromAt(tween, 2, -1.5);
    setTweenToAt(tween, 2, -2.5);
    setTweenValueAt(tween, 2, -3.5);
    // Value 2 gets its own curve and opposite signs, so an accessor that addressed the wrong value
    // would show up in the reads below.
    setTweenCurveAt(tween, 2, countingCurve);

    EXPECT_EQ(getTweenFromAt(tween, 1), 1.5);
    EXPECT_EQ(getTweenToAt(tween, 1), 2.5);
    EXPECT_EQ(getTweenValueAt(tween, 1), 3.5);
    EXPECT_EQ(getTweenCurveAt(tween, 1), easeInSine);
    EXPECT_EQ(getTweenFrom(tween), 1.5);
    EXPECT_EQ(getTweenFromAt(tween, 2), -1.5);
    EXPECT_EQ(getTweenTo(tween), 2.5);
    EXPECT_EQ(getTweenToAt(tween, 2), -2.5);
    EXPECT_EQ(getTweenValue(tween), 3.5);
    EXPECT_EQ(getTweenValueAt(tween, 2), -3.5);
    EXPECT_EQ(getTweenEasing(tween), EASE_IN_SINE);
    EXPECT_EQ(getTweenEasingAt(tween, 2), 0);
    EXPECT_EQ(getTweenCurveAt(tween, 2), countingCurve);

    setTweenCurve(tween, easeOutCubic);
    EXPECT_EQ(getTweenEasing(tween), EASE_OUT_CUBIC);
    // An unknown id replaces the custom curve with the linear one; it does not leave the old curve
    // in place.
    setTweenEasingAt(tween, 2, -4);
    EXPECT_EQ(getTweenCurveAt(tween, 2), easeLinear);
}

// A tween never initialised, one initialised with no values, and an index past the values:
// reads give 0, writes, starts and updates change nothing.
TEST_F(TweenTest, TweensWithoutValuesReadZeroAndDoNothing) {
    Tween uninitialised;
    Tween empty;
    initTween(empty, 0, easeLinear);
    Tween single;
    initSingleTween(single, EASE_IN_QUAD);
    setTweenFrom(single, 4);
    struct Case {
        const char* name;
        // A reference, so the writes in the loop reach the tweens declared above and the checks
        // after the loop see any damage.
        Tween& tween;
        int32_t index;
    };
    for (const Case& c : {Case{"uninitialised", uninitialised, 1}, Case{"count 0", empty, 1},
                          Case{"index 0", single, 0}, Case{"index past count", single, 2}}) {
        // The written numbers are all non-zero, so a write that landed anywhere readable would
        // make one of the zero checks fail.
        setTweenFromAt(c.tween, c.index, 1);
        setTweenToAt(c.tween, c.index, 2);
        setTweenValueAt(c.tween, c.index, 3);
        setTweenEasingAt(c.tween, c.index, EASE_OUT_BOUNCE);
        EXPECT_EQ(getTweenFromAt(c.tween, c.index), 0) << c.name;
        EXPECT_EQ(getTweenToAt(c.tween, c.index), 0) << c.name;
        EXPECT_EQ(getTweenValueAt(c.tween, c.index), 0) << c.name;
        // An index without a value has no curve at all, unlike an unknown id, which gives the
        // linear curve.
        EXPECT_EQ(getTweenCurveAt(c.tween, c.index), nullptr) << c.name;
        EXPECT_EQ(getTweenEasingAt(c.tween, c.index), 0) << c.name;
    }
    EXPECT_EQ(getTweenValue(uninitialised), 0);
    EXPECT_EQ(getTweenFrom(single), 4);  // the value in range is untouched

    // With no values there is nothing to animate, so the start must not list the tween and the
    // update must not mark it finished.
    for (Tween* tween : {&uninitialised, &empty}) {
        startTween(*tween, 1);
        updateTween(*tween);
        EXPECT_EQ(isTweenFinished(*tween), 0);
    }
    EXPECT_EQ(activeTweens().count, 0);
}

TEST_F(TweenTest, NeverStartedTweenKeepsItsValuesAndIsNotListed) {
    Tween tween;
    initSingleTween(tween, EASE_IN_QUAD);
    setTweenFrom(tween, 4);
    setTweenTo(tween, 8);
    // 6 differs from both ends, so a stray start (4) or a stray finish (8) would be noticed.
    setTweenValue(tween, 6);
    EXPECT_EQ(isTweenFinished(tween), 0);
    EXPECT_EQ(activeTweens().count, 0);
    Event event{};
    updateActiveTweens(0.f, -1, event);
    EXPECT_EQ(getTweenValue(tween), 6);
    EXPECT_EQ(isTweenFinished(tween), 0);
}

TEST_F(TweenTest, ZeroDurationFinishesOnTheFirstUpdateWithoutACurve) {
    Tween tween;
    initSingleTweenWithCurve(tween, countingCurve);
    setTweenFrom(tween, 3);
    setTweenTo(tween, 9);
    startTween(tween, 0);
    // Even with no duration the start only copies the from value and lists the tween; the jump to
    // the end waits for the first update.
    EXPECT_EQ(getTweenValue(tween), 3);
    EXPECT_EQ(activeTweens().count, 1);
    updateTween(tween);
    EXPECT_EQ(isTweenFinished(tween), -1);
    EXPECT_EQ(getTweenValue(tween), 9);
    EXPECT_EQ(curveCalls, 0);
    EXPECT_EQ(activeTweens().count, 0);
}

// A duration computed from bad data must not keep a tween running for good: NaN, infinite
// and negative durations count as 0. Set by hand on the record, a duration or start time
// that is not a finite number ends the tween at its next update too.
TEST_F(TweenTest, DurationsThatAreNotFiniteOrNegativeFinishOnTheFirstUpdate) {
    constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
    constexpr double INFINITE = std::numeric_limits<double>::infinity();
    for (const double duration : {NOT_A_NUMBER, INFINITE, -INFINITE, -1.0}) {
        curveCalls = 0;
        Tween tween;
        initSingleTweenWithCurve(tween, countingCurve);
        setTweenFrom(tween, 3);
        setTweenTo(tween, 9);
        startTween(tween, duration);
        // The start itself stores 0 for a bad duration, so the update, made without moving the
        // clock, already finds the duration reached.
        EXPECT_EQ(tween.duration, 0) << duration;
        updateTween(tween);
        EXPECT_EQ(isTweenFinished(tween), -1) << duration;
        EXPECT_EQ(getTweenValue(tween), 9) << duration;
        EXPECT_EQ(curveCalls, 0) << duration;
        EXPECT_EQ(activeTweens().count, 0) << duration;
    }
    struct ByHand {
        double duration, startTime;
    };
    for (const ByHand set : {ByHand{NOT_A_NUMBER, 100}, ByHand{INFINITE, 100}, ByHand{1, INFINITE},
                             ByHand{1, NOT_A_NUMBER}, ByHand{1, -INFINITE}}) {
        Tween tween;
        initSingleTweenWithCurve(tween, countingCurve);
        setTweenTo(tween, 9);
        startTween(tween, 1);
        // Written after the start, these values bypass its correction, so the update has to cope
        // with them on its own. A plain comparison of elapsed time with duration is false for NaN
        // and would leave such a tween running.
        tween.duration = set.duration;
        tween.startTime = set.startTime;
        updateTween(tween);
        EXPECT_EQ(isTweenFinished(tween), -1) << set.duration << " from " << set.startTime;
        EXPECT_EQ(getTweenValue(tween), 9);
    }
}

TEST_F(TweenTest, StartCopiesFromValuesAndUpdatesFollowTheClock) {
    Tween tween;
    initTween(tween, 1, countingCurve);
    setTweenFrom(tween, 20);
    setTweenTo(tween, 120);
    // The start must overwrite this value with the from value, so -7 must not survive it.
    setTweenValue(tween, -7);
    startTween(tween, 2);
    EXPECT_EQ(getTweenValue(tween), 20);
    EXPECT_EQ(tween.startTime, 100);
    EXPECT_EQ(tween.duration, 2);
    EXPECT_EQ(activeTweens().count, 1);
    EXPECT_EQ(activeTweens().tweens[0], &tween);

    headless::advanceClock(0.5);
    updateTween(tween);
    EXPECT_EQ(tween.elapsed, 0.5);
    // A quarter of the duration has passed: 20 + 100 · 0.5 / 2 = 45.
    EXPECT_EQ(getTweenValue(tween), 45);
    EXPECT_EQ(lastCall.current, 20);  // the value before this update
    EXPECT_EQ(lastCall.time, 0.5);
    EXPECT_EQ(lastCall.duration, 2);
    EXPECT_EQ(lastCall.begin, 20);
    EXPECT_EQ(lastCall.change, 100);
    EXPECT_EQ(tween.begin, 20);
    EXPECT_EQ(tween.change, 100);
    EXPECT_EQ(isTweenFinished(tween), 0);

    headless::advanceClock(1.25);
    updateTween(tween);
    // Elapsed time is measured from the start, not summed from values: 1.75 s of 2 s gives 20 +
    // 100 · 1.75 / 2 = 107.5.
    EXPECT_EQ(getTweenValue(tween), 107.5);
    EXPECT_EQ(lastCall.current, 45);

    headless::advanceClock(0.25);  // exactly the duration: finished
    updateTween(tween);
    EXPECT_EQ(isTweenFinished(tween), -1);
    EXPECT_EQ(getTweenValue(tween), 120);
    // Three updates but two calls: the finishing one stores the end value without asking the
    // curve.
    EXPECT_EQ(curveCalls, 2);
    EXPECT_EQ(activeTweens().count, 0);
}

TEST_F(TweenTest, EachValueFollowsItsOwnCurveOnTheSharedTime) {
    Tween tween;
    initTween(tween, 2, easeInQuad);
    setTweenCurveAt(tween, 2, countingCurve);
    setTweenFromAt(tween, 1, 0);
    setTweenToAt(tween, 1, 100);
    setTweenFromAt(tween, 2, 10);
    setTweenToAt(tween, 2, 6);
    startTween(tween, 4);
    headless::advanceClock(1);
    updateTween(tween);
    EXPECT_EQ(getTweenValueAt(tween, 1), 6.25);  // (1/4)² of 100
    EXPECT_EQ(getTweenValueAt(tween, 2), 9);     // a quarter of the way from 10 to 6
    EXPECT_EQ(curveCalls, 1);
    EXPECT_EQ(lastCall.time, 1);
    EXPECT_EQ(lastCall.duration, 4);
    EXPECT_EQ(lastCall.begin, 10);
    // The change is signed, to minus from, so a falling value has a negative one: 6 − 10 = −4.
    EXPECT_EQ(lastCall.change, -4);
    EXPECT_EQ(tween.begin, 10);  // the scratch fields hold the last value evaluated
    EXPECT_EQ(tween.change, -4);
}

TEST_F(TweenTest, OvershootingCurvesStillEndExactlyOnTheEndValues) {
    // The clock is never set back between rounds; each start reads it afresh, so every tween sees
    // 0.9 s and then 1.2 s of its 1 s duration.
    for (int32_t easing : {EASE_OUT_BACK, EASE_OUT_ELASTIC, EASE_IN_OUT_BACK, EASE_IN_EXPO}) {
        Tween tween;
        initTweenById(tween, 2, easing);
        setTweenFromAt(tween, 1, 0.1);
        setTweenToAt(tween, 1, 0.7);
        setTweenFromAt(tween, 2, 1e6);
        // Beside 1e6 a double keeps too few digits for −0.3, so adding the rounded change back to
        // the start value would miss it slightly. The exact comparison below passes only if the
        // end value is stored directly.
        setTweenToAt(tween, 2, -0.3);
        startTween(tween, 1);
        headless::advanceClock(0.9);
        updateTween(tween);
        EXPECT_EQ(isTweenFinished(tween), 0) << easing;
        headless::advanceClock(0.3);
        updateTween(tween);
        EXPECT_EQ(isTweenFinished(tween), -1) << easing;
        EXPECT_EQ(getTweenValueAt(tween, 1), 0.7) << easing;
        EXPECT_EQ(getTweenValueAt(tween, 2), -0.3) << easing;
    }
    // Shows that a curve of this kind really passes its end value midway, which gives the exact
    // endings above their meaning.
    Tween back;
    initSingleTween(back, EASE_OUT_BACK);
    setTweenTo(back, 100);
    startTween(back, 1);
    headless::advanceClock(0.6);
    updateTween(back);
    EXPECT_GT(getTweenValue(back), 100);  // it did overshoot on the way
}

TEST_F(TweenTest, ChangesWhileRunningTakeEffectAtTheNextUpdate) {
    Tween tween;
    initSingleTween(tween, EASE_LINEAR);
    setTweenTo(tween, 10);
    startTween(tween, 4);
    headless::advanceClock(1);
    updateTween(tween);
    EXPECT_EQ(getTweenValue(tween), 2.5);
    // New ends and a new curve leave the start time alone: the next update is at 2 s of 4 s,
    // computed with the new numbers.
    setTweenFrom(tween, 100);
    setTweenTo(tween, 200);
    setTweenEasing(tween, EASE_IN_QUAD);
    headless::advanceClock(1);
    updateTween(tween);
    EXPECT_EQ(getTweenValue(tween), 125);  // 100 + (2/4)² · 100
}

TEST_F(TweenTest, FinishedTweenRestartsFromItsFromValues) {
    Tween tween;
    initSingleTween(tween, EASE_LINEAR);
    setTweenFrom(tween, 1);
    setTweenTo(tween, 5);
    startTween(tween, 1);
    headless::advanceClock(1);
    updateTween(tween);
    ASSERT_EQ(isTweenFinished(tween), -1);

    // The second start has to clear the finished flag, copy the from value again and put the tween
    // back on the list, since finishing removed it.
    startTween(tween, 2);
    EXPECT_EQ(isTweenFinished(tween), 0);
    EXPECT_EQ(getTweenValue(tween), 1);
    EXPECT_EQ(tween.startTime, 101);
    EXPECT_EQ(activeTweens().count, 1);
    headless::advanceClock(1);
    updateTween(tween);
    // One second of two, from 1 to 5: 1 + 4 / 2 = 3.
    EXPECT_EQ(getTweenValue(tween), 3);
}

TEST_F(TweenTest, StartingARunningTweenAgainListsItOnce) {
    Tween tween;
    initSingleTweenWithCurve(tween, countingCurve);
    setTweenTo(tween, 8);
    startTween(tween, 4);
    headless::advanceClock(1);
    startTween(tween, 4);
    EXPECT_EQ(activeTweens().count, 1);
    EXPECT_EQ(tween.startTime, 101);
    headless::advanceClock(2);
    Event event{};
    updateActiveTweens(0.f, -1, event);
    // A tween listed twice would be evaluated twice in this pass.
    EXPECT_EQ(curveCalls, 1);
    // Two seconds after the second start: 8 · 2 / 4 = 4. Counting from the first start would give
    // 6.
    EXPECT_EQ(getTweenValue(tween), 4);
}

TEST_F(TweenTest, DestroyingATweenTakesItOutOfTheList) {
    Tween kept;
    initSingleTween(kept, EASE_LINEAR);
    {
        Tween dropped;
        initSingleTween(dropped, EASE_LINEAR);
        // Started first, so it takes index 0 and destroying it must move the kept tween from index
        // 1 down to 0.
        startTween(dropped, 5);
        startTween(kept, 5);
        destroyTween(dropped);
        EXPECT_EQ(dropped.count, 0);
        EXPECT_EQ(dropped.from, nullptr);
        ASSERT_EQ(activeTweens().count, 1);
        EXPECT_EQ(activeTweens().tweens[0], &kept);
        EXPECT_EQ(kept.listIndex, 0);
        // A destroyed record may be initialised and started again like a new one.
        initSingleTween(dropped, EASE_LINEAR);
        startTween(dropped, 5);
        EXPECT_EQ(activeTweens().count, 2);
    }  // going out of scope unlists it too
    EXPECT_EQ(activeTweens().count, 1);
    EXPECT_EQ(activeTweens().tweens[0], &kept);
}

}  // namespace
}  // namespace kst
