/*
 * Stateless lookups on the browser's key names; onKey queues the character and uses the other
 * result to cancel the page's default action.
 */
#include "platform/web/web_keys.h"

namespace kst::web {

int32_t keyCharacter(std::string_view code, std::string_view key) {
    if (code == "Enter" || code == "NumpadEnter") return '\r';
    if (code == "Backspace") return 8;
    if (code == "Tab") return '\t';
    if (code == "Escape") return 27;
    // SDL names keypad keys apart from the characters they type.
    if (code.starts_with("Numpad")) return 0;
    // The size test guards key[0] against an empty key, and turns names such as "Shift" and
    // multi-byte UTF-8 letters such as "é" into 0.
    if (key.size() != 1 || key[0] < 32 || key[0] > 126) return 0;
    return key[0];
}

bool keyMovesPage(std::string_view code) {
    for (std::string_view moving : {"Space", "Backspace", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
                                     "PageUp", "PageDown", "Home", "End", "Tab"})
        if (code == moving) return true;
    return false;
}

}  // namespace kst::web
