// The kind table: the built-in kinds hold ids 1…8, a game's kinds follow from 9, and the
// table refuses, with its reason, a kind without its operations and a kind past its end.

#include <gtest/gtest.h>

#include <string>

#include "kst/imaging/draw.h"
#include "transition_fixture.h"

namespace kst::test {
namespace {

void prepareNothing(int32_t, float) {}
bool stepOnce() { return true; }
// Draws the outgoing picture whole, so a frame tells this kind from the unregistered one.
void drawOutgoing(Image& target) { drawOnto(outgoingImage(), target, 0, 0, 0, 0, 0, 0, BLEND_COPY); }

using KindTable = TransitionFixture;

TEST_F(KindTable, BuiltInKindsFirstThenTheGamesInOrderUpToTheLimit) {
    EXPECT_EQ(lastTransitionKind(), TRANSITION_INTERLEAVED_COLUMNS);
    open(6, 4);
    // Registered while a fade plays: the fade goes on unchanged.
    beginTransition(TRANSITION_FADE, 0, EASE_LINEAR, 1.0f);
    const Picture halfway = frameAt(0.5);
    for (int32_t id = TRANSITION_FIRST_OWN_KIND; id < TRANSITION_KIND_LIMIT; ++id)
        EXPECT_EQ(registerTransitionKind({prepareNothing, stepOnce, drawOutgoing}), id);
    EXPECT_TRUE(samePicture(frameAt(0.5), halfway));

    const int32_t refusal = registerTransitionKind({prepareNothing, stepOnce, drawOutgoing});
    EXPECT_EQ(refusal, TRANSITION_KIND_TABLE_FULL);
    EXPECT_EQ(std::string(transitionKindRefusalText(refusal)), "every transition kind id is taken");
    EXPECT_EQ(lastTransitionKind(), TRANSITION_KIND_LIMIT - 1);

    // The last one plays; past the table, an id ends at once on the incoming picture.
    beginTransition(TRANSITION_KIND_LIMIT - 1, 0, EASE_LINEAR, 1.0f);
    EXPECT_TRUE(samePicture(frameAt(0), outgoing));
    beginTransition(TRANSITION_KIND_LIMIT, 0, EASE_LINEAR, 1.0f);
    EXPECT_TRUE(samePicture(frameAt(0), incoming));
    EXPECT_TRUE(stepRunningTransition());
}

TEST_F(KindTable, KindWithoutAnOperationIsRefusedWithItsReason) {
    const TransitionOperations incomplete[] = {
        {nullptr, stepOnce, drawOutgoing},
        {prepareNothing, nullptr, drawOutgoing},
        {prepareNothing, stepOnce, nullptr},
    };
    const int32_t last = lastTransitionKind();
    for (const TransitionOperations& operations : incomplete) {
        const int32_t refusal = registerTransitionKind(operations);
        EXPECT_EQ(refusal, TRANSITION_KIND_MISSING_OPERATION);
        EXPECT_EQ(std::string(transitionKindRefusalText(refusal)),
                  "a transition kind needs a prepare, a step and a draw operation");
    }
    EXPECT_EQ(lastTransitionKind(), last);
    EXPECT_EQ(std::string(transitionKindRefusalText(TRANSITION_FIRST_OWN_KIND)), "");
}

// The engine's tween helpers, as a game's kind uses them: a step without a tween ends.
TEST_F(KindTable, KindTweenHelpersStartStepAndEnd) {
    open(4, 4);
    abandonRunningTransition();
    EXPECT_TRUE(stepKindTween());
    startKindTween(1.0f);  // nothing to start
    Tween& tween = newKindTween(2, EASE_IN_QUAD);
    setTweenToAt(tween, 2, 10);
    startKindTween(1.0f);
    EXPECT_EQ(transitionTween(), &tween);
    frameAt(0.5);
    EXPECT_DOUBLE_EQ(transitionTween()->values[1], 2.5);
    EXPECT_FALSE(stepKindTween());
    frameAt(1.0);
    EXPECT_TRUE(stepKindTween());
    EXPECT_EQ(transitionTween(), nullptr);
}

}  // namespace
}  // namespace kst::test
