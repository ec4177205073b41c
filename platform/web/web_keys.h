#pragma once
// What a browser key event becomes: plain C++, apart from the html5.h glue, so the native
// tests hold it against the SDL backend.

#include <cstdint>
#include <string_view>

namespace kst::web {

// The character a key produces, as the SDL backend gives it: Enter (either) '\r',
// Backspace 8, Tab '\t', Escape 27, a printable ASCII character as typed (`key`, which already
// has Shift and Caps Lock applied), 0 for anything else, keypad keys included.
int32_t keyCharacter(std::string_view code, std::string_view key);

// Keys whose default action would scroll or leave the page.
bool keyMovesPage(std::string_view code);

}  // namespace kst::web
