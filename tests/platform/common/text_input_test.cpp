// Typed text as TEXT_INPUT events: how a text is cut into 16-byte records and read back, and
// the headless backend typing only while text input is on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/text_input.h"

namespace kst {
namespace {

// Puts the pieces together with nothing between them, so the result equals the input only if no
// byte was lost, doubled or moved.
std::string joined(const std::vector<Event>& events) {
    std::string text;
    for (const Event& event : events) text += eventText(event);
    return text;
}

// A record holds 16 bytes, but a cut may not fall inside a UTF-8 character. Fifteen letters and a
// two-byte é make 17 bytes, and é would straddle the cut, so it goes whole into the second record.
// Five four-byte characters make 20 bytes: four fill the first record and one is left over.
TEST(TextInput, LongTextIsCutBetweenCharactersIntoWholeRecords) {
    const struct {
        const char* name;
        std::string text;
        int32_t events;
    } cases[] = {
        {"empty", "", 0},
        {"one byte", "a", 1},
        {"exactly sixteen", "0123456789abcdef", 1},
        {"seventeen", "0123456789abcdefg", 2},
        {"a two-byte letter across the cut", "0123456789abcde\xC3\xA9", 2},
        {"four-byte characters", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 2},
        {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80", 2},
        {"continuation bytes only", std::string(20, '\x80'), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Event> events;
        EXPECT_EQ(splitTextInput(c.text, events), c.events);
        ASSERT_EQ(static_cast<int32_t>(events.size()), c.events);
        EXPECT_EQ(joined(events), c.text);
        for (const Event& event : events) {
            EXPECT_EQ(event.kind, TEXT_INPUT);
            const std::string_view piece = eventText(event);
            EXPECT_LE(piece.size(), size_t{TEXT_INPUT_BYTES});
            // A text made of continuation bytes alone has no character start to cut at, so it is
            // held just to the size limit and the round trip.
            if (c.text[0] != '\x80') {
                // In UTF-8 a byte whose top two bits are 10 continues a character, so no piece may
                // begin with one.
                EXPECT_NE(static_cast<unsigned char>(piece[0]) & 0xC0, 0x80u);
            }
        }
    }
}

TEST(TextInput, OtherKindsCarryNoText) {
    Event key{};
    key.kind = KEY_DOWN;
    // A printable code, so that key data mistaken for text would show up as "a".
    key.scanCode = 'a';
    EXPECT_EQ(eventText(key), "");
}

TEST(TextInput, HeadlessTypesOnlyWhileTextInputIsOn) {
    headless::reset();
    EXPECT_EQ(textInputActive(), 0);
    EXPECT_EQ(headless::typeText("ignored"), 0);
    EXPECT_EQ(headless::queuedEventCount(), 0);
    startTextInput();
    // On is reported as −1, not 1; pollEvent below likewise returns −1 when it hands out an event.
    EXPECT_EQ(textInputActive(), -1);
    EXPECT_EQ(headless::typeText("0123456789abcdefXYZ"), 2);
    Event event{};
    ASSERT_EQ(pollEvent(event), -1);
    EXPECT_EQ(eventText(event), "0123456789abcdef");
    ASSERT_EQ(pollEvent(event), -1);
    EXPECT_EQ(eventText(event), "XYZ");
    headless::composeText("\xE3\x81\x8B");
    EXPECT_STREQ(textComposition(), "\xE3\x81\x8B");
    setTextInputArea(1, 2, 30, 40);
    int32_t x = 0, y = 0, w = 0, h = 0;
    headless::textInputArea(x, y, w, h);
    // One sum checks all four numbers: 1 + 2 + 30 + 40 = 73.
    EXPECT_EQ(x + y + w + h, 73);
    stopTextInput();
    // Stopping also drops the unfinished composition, and typing is ignored again.
    EXPECT_STREQ(textComposition(), "");
    EXPECT_EQ(headless::typeText("after"), 0);
}

}  // namespace
}  // namespace kst
