// Handler lists changed, fired and thrown through from their own handlers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kst/engine/engine.h"
#include "kst/event/event.h"

namespace {

std::vector<std::string> calls;
kst::EventList* list = nullptr;

void handlerB() { calls.push_back("B"); }
void handlerC() { calls.push_back("C"); }
void handlerD() { calls.push_back("D"); }

// Each case's first handler A does one thing to the list on its first call.
void (*firstCallAction)() = nullptr;
void handlerA() {
    calls.push_back("A");
    if (!firstCallAction) return;
    void (*action)() = firstCallAction;
    firstCallAction = nullptr;
    action();
}

struct ChangeCase {
    const char* name;
    void (*action)();  // run by A during the first firing
    std::vector<std::string> first;
    std::vector<std::string> second;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class ChangedWhileFiringTest : public ::testing::TestWithParam<ChangeCase> {};

// A, B, C attached; A acts on its first call; the list is fired twice.
TEST_P(ChangedWhileFiringTest, RemovalsTakeEffectAtOnceAdditionsFromTheNextFiring) {
    const ChangeCase& c = GetParam();
    calls.clear();
    kst::EventList own;
    list = &own;
    kst::add(own, handlerA);
    kst::add(own, handlerB);
    kst::add(own, handlerC);
    firstCallAction = c.action;
    kst::fire(own);
    EXPECT_EQ(calls, c.first) << "first firing";
    calls.clear();
    kst::fire(own);
    EXPECT_EQ(calls, c.second) << "second firing";
    list = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedWhileFiringTest,
    ::testing::Values(
        ChangeCase{"OneShotRemovesItself", [] { kst::remove(*list, handlerA); }, {"A", "B", "C"}, {"B", "C"}},
        ChangeCase{"RemovesALaterOne", [] { kst::remove(*list, handlerB); }, {"A", "C"}, {"A", "C"}},
        ChangeCase{"RemovesTheLast", [] { kst::remove(*list, handlerC); }, {"A", "B"}, {"A", "B"}},
        ChangeCase{"AddsOne", [] { kst::add(*list, handlerD); }, {"A", "B", "C"}, {"A", "B", "C", "D"}},
        ChangeCase{"AddsItselfAgain", [] { kst::add(*list, handlerA); }, {"A", "B", "C"}, {"A", "B", "C", "A"}},
        ChangeCase{"MovesItselfToTheEnd",
                   [] {
                       kst::remove(*list, handlerA);
                       kst::add(*list, handlerA);
                   },
                   {"A", "B", "C"},
                   {"B", "C", "A"}},
        ChangeCase{"RemovesEveryOneAndAddsOne",
                   [] {
                       kst::remove(*list, handlerC);
                       kst::remove(*list, handlerA);
                       kst::remove(*list, handlerB);
                       kst::add(*list, handlerD);
                   },
                   {"A"},
                   {"D"}},
        ChangeCase{"RemovesWhatIsNotThere", [] { kst::remove(*list, handlerD); }, {"A", "B", "C"},
                   {"A", "B", "C"}},
        // More than the capacity holds: the array moves under the firing.
        ChangeCase{"GrowsTheList",
                   [] {
                       for (int32_t i = 0; i < 5; ++i) kst::add(*list, handlerD);
                   },
                   {"A", "B", "C"},
                   {"A", "B", "C", "D", "D", "D", "D", "D"}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// A later handler removed by one before it, while the earlier handler was attached twice:
// the first attachment goes, the firing carries on from where it stood.
void removeFirstB() {
    calls.push_back("R");
    kst::remove(*list, handlerB);
}

TEST(ChangedWhileFiring, RemovingAnEarlierAttachmentKeepsTheFiringsPlace) {
    calls.clear();
    kst::EventList own;
    list = &own;
    kst::add(own, handlerB);
    kst::add(own, removeFirstB);
    kst::add(own, handlerC);
    kst::add(own, handlerB);
    kst::fire(own);
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "R", "C", "B"}));
    EXPECT_EQ(own.count, 3);
    list = nullptr;
}

// Another list may be fired from a handler, as a screen's update switches screens.
kst::EventList* inner = nullptr;
void fireInner() {
    calls.push_back("outer");
    kst::fire(*inner);
}

TEST(ChangedWhileFiring, FiringAnotherListFromAHandlerIsNormal) {
    calls.clear();
    kst::EventList outer, innerList;
    inner = &innerList;
    kst::add(outer, fireInner);
    kst::add(innerList, handlerB);
    kst::fire(outer);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "B"}));
}

struct GameError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
void throwOnce() {
    static bool thrown = false;
    if (thrown) return;
    thrown = true;
    throw GameError("the game's own");
}

// The exception reaches fire's caller; the list is not left locked and fires again in full.
TEST(ChangedWhileFiring, AHandlersExceptionReachesTheCallerAndLeavesTheListUsable) {
    calls.clear();
    kst::EventList own;
    kst::add(own, handlerB);
    kst::add(own, throwOnce);
    kst::add(own, handlerC);
    EXPECT_THROW(kst::fire(own), GameError);
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
    EXPECT_EQ(own.firing, 0);
    kst::add(own, handlerD);
    kst::remove(own, handlerB);
    calls.clear();
    kst::fire(own);
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "D"}));
}

// Fired again from its own handler, a list would call that handler without end.
kst::UpdateEventList* updates = nullptr;
void refireUpdates(float, int32_t, kst::Event& event) { kst::fire(*updates, 0.f, -1, event); }
kst::EventList* events = nullptr;
void refireEvents() { kst::fire(*events); }

TEST(ChangedWhileFiringDeathTest, AListFiredFromItsOwnHandlerEndsTheProgramNamingTheList) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            kst::UpdateEventList own;
            updates = &own;
            kst::add(own, refireUpdates);
            kst::Event event{};
            kst::fire(own, 0.f, -1, event);
        },
        ::testing::ExitedWithCode(202),
        "^\nAborting due to runtime error 202 \\(handler list fired from its own handler: UpdateEventList\\) at "
        "line 198 of kst/engine\\(\\)\n\n$");
    EXPECT_EXIT(
        {
            kst::EventList own;
            events = &own;
            kst::add(own, refireEvents);
            kst::fire(own);
        },
        ::testing::ExitedWithCode(202), "handler list fired from its own handler: EventList\\) at line 295 of "
                                        "kst/event/event");
}

}  // namespace
