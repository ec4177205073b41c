/*
 * Checks handler lists by attaching small handlers that write to file-level variables, firing the
 * list, and comparing what was written. The plain handlers append a letter to one shared log, so
 * its contents show both which handlers ran and in what order. The typed lists are checked through
 * the arguments their handlers receive. The last test makes list growth fail in a child process
 * and matches the exit code and the whole error report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kst/engine/engine.h"
#include "kst/event/event.h"

namespace {

std::vector<std::string> calls;

void handlerA() { calls.push_back("A"); }
void handlerB() { calls.push_back("B"); }
void handlerC() { calls.push_back("C"); }

class EventListTest : public ::testing::Test {
protected:
    // The log outlives each test, so without this a test would also see the calls of those run
    // before it in the same process.
    void SetUp() override { calls.clear(); }
};

TEST_F(EventListTest, FiresInAttachmentOrderAndEmptyListCallsNothing) {
    kst::EventList list;
    kst::fire(list);
    EXPECT_TRUE(calls.empty());
    kst::add(list, handlerA);
    kst::add(list, handlerB);
    kst::add(list, handlerC);
    kst::fire(list);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
}

// Three attachments take the capacity from 0 to 2 to 4; removal lowers only the count, so 4
// remains with two handlers left.
TEST_F(EventListTest, RemovingKeepsOrderAndCapacity) {
    kst::EventList list;
    kst::add(list, handlerA);
    kst::add(list, handlerB);
    kst::add(list, handlerC);
    kst::remove(list, handlerB);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.capacity, 4);
    kst::remove(list, handlerB);  // no longer attached: nothing changes
    EXPECT_EQ(list.count, 2);
    kst::fire(list);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));
}

TEST_F(EventListTest, DuplicateAttachmentsAreCalledEachAndRemovedFirstOnly) {
    kst::EventList list;
    kst::add(list, handlerA);
    kst::add(list, handlerB);
    kst::add(list, handlerA);
    kst::fire(list);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));
    // Emptied so that the next comparison sees the second firing alone.
    calls.clear();
    kst::remove(list, handlerA);
    kst::fire(list);
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "A"}));
}

// Growth happens only when the list is full: attachments 1, 3 and 5 raise the capacity to 2, 4 and
// 6, while 2 and 4 fill the spare place.
TEST_F(EventListTest, CapacityGrowsByTwo) {
    const int32_t expected[] = {2, 2, 4, 4, 6};
    kst::EventList list;
    EXPECT_EQ(list.capacity, 0);
    for (int32_t n = 1; n <= 5; ++n) {
        kst::add(list, handlerA);
        EXPECT_EQ(list.count, n);
        EXPECT_EQ(list.capacity, expected[n - 1]) << "after " << n << " attachments";
    }
}

TEST_F(EventListTest, DestroyingCallsNoHandler) {
    {
        kst::EventList list;
        kst::add(list, handlerA);
    }
    EXPECT_TRUE(calls.empty());
}

// Writes through the reference, so a handler later in the list and the caller of fire both see -1.
void setVeto(int32_t& veto) {
    calls.push_back("set");
    veto = -1;
}
void seeVeto(int32_t& veto) { calls.push_back(veto != 0 ? "seen" : "clear"); }

TEST_F(EventListTest, AllHandlersShareTheVetoFlag) {
    kst::QuitEventList list;
    kst::add(list, setVeto);
    kst::add(list, seeVeto);
    int32_t veto = 0;
    kst::fire(list, veto);
    EXPECT_EQ(calls, (std::vector<std::string>{"set", "seen"}));
    EXPECT_EQ(veto, -1);
}

// The address is kept, not a copy, so the test can tell that the handler got the caller's own
// event.
kst::Event* seenEvent = nullptr;
float seenElapsed = 0;
int32_t seenKind = 0;
void recordUpdate(float elapsed, int32_t kind, kst::Event& event) {
    seenElapsed = elapsed;
    seenKind = kind;
    seenEvent = &event;
}

TEST_F(EventListTest, TypedListPassesArgumentsThrough) {
    kst::UpdateEventList list;
    kst::add(list, recordUpdate);
    kst::Event event{};
    kst::fire(list, 0.25f, 5, event);
    EXPECT_EQ(seenElapsed, 0.25f);
    EXPECT_EQ(seenKind, 5);
    EXPECT_EQ(seenEvent, &event);
}

// Stands in for an exhausted heap: a null result is how a reallocation reports failure.
void* failingReallocator(void*, size_t) { return nullptr; }

struct FatalCase {
    const char* name;
    void (*grow)();
    const char* report;
};

// A new list has capacity 0, so a single attachment is enough to reach the reallocator.
void growEventList() {
    kst::EventList list;
    kst::add(list, handlerA);
}
void noLeave(int32_t, int32_t&) {}
void growLeaveList() {
    kst::LeaveEventList list;
    kst::add(list, noLeave);
}
void noRender(kst::Image&) {}
void growRenderList() {
    kst::RenderEventList list;
    kst::add(list, noRender);
}
void growUpdateList() {
    kst::UpdateEventList list;
    kst::add(list, recordUpdate);
}
void growQuitList() {
    kst::QuitEventList list;
    kst::add(list, seeVeto);
}

TEST(EventListDeathTest, FailedGrowthWritesTheReportAndExitsWithFour) {
    const FatalCase cases[] = {
        {"EventList", growEventList, "\nAborting due to runtime error 4 \\(out of memory\\) at line 295 of kst/event/event\\(\\)\n\n"},
        {"LeaveEventList", growLeaveList, "\nAborting due to runtime error 4 \\(out of memory\\) at line 196 of kst/engine\\(\\)\n\n"},
        {"RenderEventList", growRenderList, "\nAborting due to runtime error 4 \\(out of memory\\) at line 197 of kst/engine\\(\\)\n\n"},
        {"UpdateEventList", growUpdateList, "\nAborting due to runtime error 4 \\(out of memory\\) at line 198 of kst/engine\\(\\)\n\n"},
        {"QuitEventList", growQuitList, "\nAborting due to runtime error 4 \\(out of memory\\) at line 232 of kst/engine\\(\\)\n\n"},
    };
    // This style runs the test binary anew for each death test instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const FatalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The failing reallocator is installed inside the statement, so only the child process has
        // it and later tests can still grow their lists.
        EXPECT_EXIT(
            {
                kst::setListReallocator(failingReallocator);
                c.grow();
            },
            ::testing::ExitedWithCode(4), std::string("^") + c.report + "$");
    }
}

}  // namespace
