#pragma once
// The PC set-1 scan codes that key events carry, in one table for every backend. Each key is
// named twice: by its USB HID keyboard usage (the numbering SDL's scancodes follow) and by the
// name browsers give it in KeyboardEvent.code. Keys that a PC keyboard sends with an 0xE0
// prefix (arrows, the navigation block, right-hand modifiers, keypad Enter and slash) report
// the code after the prefix, so the arrows read as 0x48, 0x50, 0x4B and 0x4D whether or not
// Num Lock is on.

#include <cstdint>
#include <span>
#include <string_view>

namespace kst {

struct KeyCode {
    int32_t usage;          // USB HID keyboard page usage
    std::string_view name;  // KeyboardEvent.code
    int32_t setOne;         // PC set-1 make code
    int32_t extended = 0;   // -1: sent after a prefix byte, as Event::extended carries it
};

std::span<const KeyCode> keyCodes();

// The set-1 code of a key by usage or by KeyboardEvent.code name; 0 for a key not in the table.
int32_t setOneScanCodeOfUsage(int32_t usage);
int32_t setOneScanCodeOfName(std::string_view name);
// -1 for a key sent after a prefix byte (the arrows, keypad Enter, right Control...), else 0.
int32_t extendedKeyOfUsage(int32_t usage);
int32_t extendedKeyOfName(std::string_view name);

}  // namespace kst
