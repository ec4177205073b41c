// Sessions of the demo recorded as people play it, replayed on the headless backend: they visit
// the same pages on the same frames, show the same pictures at a few of them
// (tests/demo/goldens/session-*.png) and quit on their last frame, as the recorded demo did.
// recordings/session.krec was played in a real window (made by recordings/record-session.sh):
// Space, a click on the right arrow, Backspace, a click on the left arrow, Escape.
// recordings/web-session.krec was played on the web page (index.html?record, in headless
// Chromium): Space, then Escape.

#include "demo_fixture.h"

namespace demo_test {
namespace {

kst::gametest::FrameStep pageAt(int32_t frame, int32_t page) {
    return {frame, script::check("page " + std::to_string(page + 1) + " is at rest",
                                 [page] { return script::pageAtRest() == page; })};
}

kst::gametest::FrameStep frameAt(int32_t frame, const std::string& what) {
    return {frame, script::expectFrame("session-" + std::to_string(frame) + "-" + what)};
}

TEST_F(DemoTest, ARecordedSessionReplaysFrameForFrame) {
    script::Options options;
    options.goldenFolder = KST_SOURCE_DIR "/tests/demo/goldens";
    const script::Outcome outcome = script::replay(
        KST_SOURCE_DIR "/tests/demo/recordings/session.krec",
        {frameAt(200, "first-transition"), pageAt(505, 0), pageAt(962, 1), frameAt(1000, "next-arrow-lit"),
         frameAt(1200, "after-the-click"), pageAt(1456, 2), pageAt(2243, 1), pageAt(2888, 0)},
        options);
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    EXPECT_TRUE(quitSeen);
}

TEST_F(DemoTest, ASessionRecordedOnTheWebPageReplaysFrameForFrame) {
    const script::Outcome outcome =
        script::replay(KST_SOURCE_DIR "/tests/demo/recordings/web-session.krec", {pageAt(271, 0), pageAt(645, 1)});
    EXPECT_TRUE(outcome.passed) << outcome.failure;
    EXPECT_TRUE(quitSeen);
}

}  // namespace
}  // namespace demo_test
