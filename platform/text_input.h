#pragma once
// Typed text. Between startTextInput and stopTextInput the platform turns what the player
// types into TEXT_INPUT events, through the keyboard layout and input method (IME) the player
// uses: a dead key and a letter give one "é", a Japanese IME gives its finished text. Key
// events go on as before, beside them.
//
// A TEXT_INPUT event carries UTF-8 in bytes 4–19 of its record (the fields after `kind`),
// padded with zero bytes. Text of more than 16 bytes arrives as several events in order, each
// cut between characters, so every event holds whole characters: join their texts for the
// whole. Read an event's text with eventText.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/event.h"

namespace kst {

inline constexpr int32_t TEXT_INPUT_BYTES = 16;

// --- Asking for text ---------------------------------------------------------------------

// TEXT_INPUT events from now on (an on-screen keyboard, where the system has one, opens).
void startTextInput();
// No more TEXT_INPUT events; an unfinished composition is dropped. Text input starts stopped.
void stopTextInput();
// -1 between startTextInput and stopTextInput, else 0.
int32_t textInputActive();
// Where the text being typed sits in the window, so the input method shows its candidates
// beside it rather than over it.
void setTextInputArea(int32_t x, int32_t y, int32_t width, int32_t height);
// The input method's unfinished text (a composition not yet committed), UTF-8, "" for none;
// a game may draw it at its text cursor. Committed text arrives as TEXT_INPUT events.
const char* textComposition();

// --- Reading and making the events -------------------------------------------------------

// The UTF-8 bytes a TEXT_INPUT event carries (up to 16, without the padding); "" for an
// event of another kind. The view points into the event.
std::string_view eventText(const Event& event);
// The TEXT_INPUT events `text` arrives as, appended to `events`: 16 bytes at most each, cut
// before a character's first byte (a run of more than 16 continuation bytes, which is no
// UTF-8, is cut anywhere). Returns how many were appended; none for "".
int32_t splitTextInput(std::string_view text, std::vector<Event>& events);

}  // namespace kst
