// Splitting text into lines and counting separators.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "kst/font/text.h"

namespace kst {
namespace {

// Pins down how splitLines and countOccurrences treat separators. The table cases compare lines by
// content; separate tests check that the views alias the caller's buffer and what longer, empty
// and null arguments give. The tests share no state.
struct SplitCase {
    const char* text;
    std::vector<std::string_view> lines;
};

TEST(TextLines, SplitLinesKeepsInnerEmptyLinesAndDropsAnEmptyTail) {
    const SplitCase cases[] = {
        {"", {}},
        {"abc", {"abc"}},
        {"abc\n", {"abc"}},
        {"\n", {""}},
        {"\nabc", {"", "abc"}},
        {"a\nb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\n", {"a", ""}},
        {"a\rb\n", {"a\rb"}},
    };
    for (const SplitCase& c : cases) {
        // PrintToString escapes line breaks, so a failing case shows its text on one line.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(splitLines(c.text, "\n"), c.lines);
    }
}

TEST(TextLines, SplitLinesPointsIntoTheTextAndLeavesItUnchanged) {
    char text[] = "one\ntwo\n\nthree";
    const std::string before = text;
    const std::vector<std::string_view> lines = splitLines(text, "\n");
    // Ends the test on a wrong count, because the next check indexes lines[3].
    ASSERT_EQ(lines.size(), 4u);
    // "one" and its break fill bytes 0–3, "two" and its break 4–7, the empty line's break byte 8.
    EXPECT_EQ(lines[3].data(), text + 9);
    EXPECT_EQ(std::string(text), before);
}

TEST(TextLines, SplitLinesOnLongerAndEmptySeparators) {
    EXPECT_EQ(splitLines("a--b--", "--"), (std::vector<std::string_view>{"a", "b"}));
    // An empty separator splits nothing: the whole text is one line.
    EXPECT_EQ(splitLines("a\nb", ""), (std::vector<std::string_view>{"a\nb"}));
    EXPECT_EQ(splitLines(nullptr, "\n"), (std::vector<std::string_view>{}));
}

TEST(TextLines, CountOccurrences) {
    EXPECT_EQ(countOccurrences("", "\n"), 0);
    EXPECT_EQ(countOccurrences("abc", "\n"), 0);
    EXPECT_EQ(countOccurrences("\n", "\n"), 1);
    EXPECT_EQ(countOccurrences("a\n\nb\n", "\n"), 3);
    // Each search starts one byte after the previous find, so overlapping finds count.
    EXPECT_EQ(countOccurrences("aaaa", "aa"), 3);
    EXPECT_EQ(countOccurrences("abc", ""), 0);
    EXPECT_EQ(countOccurrences(nullptr, "\n"), 0);
}

}  // namespace
}  // namespace kst
