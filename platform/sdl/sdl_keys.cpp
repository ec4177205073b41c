/*
 * Translates SDL keys into what engine key events carry: a scan code for the physical key and a
 * character for what it types. The character is worked out from the key and its modifiers by US
 * layout rules, not taken from SDL's text input. Both functions are stateless and are called by
 * queueKey.
 */
#include <cctype>

#include "platform/common/key_codes.h"
#include "platform/sdl/sdl_state.h"

namespace kst::sdl {

namespace {

// What Shift makes of the US layout's unshifted symbol keys.
char shiftedSymbol(char c) {
    switch (c) {
        case '1': return '!'; case '2': return '@'; case '3': return '#'; case '4': return '$';
        case '5': return '%'; case '6': return '^'; case '7': return '&'; case '8': return '*';
        case '9': return '('; case '0': return ')'; case '-': return '_'; case '=': return '+';
        case '[': return '{'; case ']': return '}'; case '\\': return '|'; case ';': return ':';
        case '\'': return '"'; case ',': return '<'; case '.': return '>'; case '/': return '?';
        case '`': return '~';
        default: return c;
    }
}

}  // namespace

// SDL's scancodes are the USB keyboard usages.
int32_t setOneScanCode(SDL_Scancode scancode) { return setOneScanCodeOfUsage(scancode); }

int32_t keyCharacter(SDL_Keycode key, Uint16 modifiers) {
    // These come before the range check, which would reject them.
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return '\r';
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return '\t';
        case SDLK_ESCAPE: return 27;
        default: break;
    }
    // Arrows, function keys, Delete and non-ASCII keys have no character here.
    if (key < 32 || key > 126) return 0;
    const bool shift = modifiers & KMOD_SHIFT;
    const char c = static_cast<char>(key);
    if (std::islower(static_cast<unsigned char>(c))) {
        // Shift and Caps Lock cancel out: both together give 'a'. Caps Lock leaves '1' alone, as
        // only letters reach this test.
        const bool upper = shift != static_cast<bool>(modifiers & KMOD_CAPS);
        return upper ? std::toupper(static_cast<unsigned char>(c)) : c;
    }
    return shift ? shiftedSymbol(c) : c;
}

}  // namespace kst::sdl
