// The web backend's keys against the SDL backend's: the same key, named as a browser names it
// (KeyboardEvent.code and .key) and as SDL does (scancode, keycode and modifiers), gives the
// same set-1 scan code and the same character.

#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <set>
#include <string>

#include "platform/common/key_codes.h"
#include "platform/sdl/sdl_state.h"
#include "platform/web/web_keys.h"

namespace {

TEST(KeyCodeTable, NamesUsagesAndCodesAreEachKeysOwn) {
    std::set<int32_t> usages;
    std::set<std::string> names;
    std::map<int32_t, int> keysOfCode;
    std::set<std::pair<int32_t, int32_t>> physicalKeys;  // (code, prefixed)
    for (const kst::KeyCode& key : kst::keyCodes()) {
        EXPECT_TRUE(usages.insert(key.usage).second) << key.name;
        EXPECT_TRUE(names.insert(std::string(key.name)).second) << key.name;
        EXPECT_NE(key.setOne, 0) << key.name;
        ++keysOfCode[key.setOne];
        // The prefix flag tells twins apart: the code and the flag name one key.
        EXPECT_TRUE(physicalKeys.insert({key.setOne, key.extended}).second) << key.name;
        EXPECT_EQ(kst::extendedKeyOfUsage(key.usage), key.extended) << key.name;
        EXPECT_EQ(kst::extendedKeyOfName(key.name), key.extended) << key.name;
    }
    // A code is shared only by a key and its prefixed twin (Enter and keypad Enter).
    for (const auto& [code, keys] : keysOfCode) EXPECT_LE(keys, 2) << code;
    EXPECT_EQ(keysOfCode[0x1C], 2);
    EXPECT_EQ(kst::extendedKeyOfName("ArrowUp"), -1);
    EXPECT_EQ(kst::extendedKeyOfName("Numpad8"), 0);
    EXPECT_EQ(kst::extendedKeyOfName("NoSuchKey"), 0);
    EXPECT_EQ(kst::extendedKeyOfUsage(0x1000), 0);
    EXPECT_EQ(kst::setOneScanCodeOfName("NoSuchKey"), 0);
    EXPECT_EQ(kst::setOneScanCodeOfName(""), 0);
    EXPECT_EQ(kst::setOneScanCodeOfUsage(-1), 0);
    EXPECT_EQ(kst::setOneScanCodeOfUsage(0x1000), 0);
}

struct SameKey {
    SDL_Scancode scancode;
    const char* code;
    int32_t setOne;
};

// The keys the demo and a game's menus read, and one from each block of the keyboard.
constexpr SameKey SAME_KEYS[] = {
    {SDL_SCANCODE_ESCAPE, "Escape", 0x01},      {SDL_SCANCODE_SPACE, "Space", 0x39},
    {SDL_SCANCODE_BACKSPACE, "Backspace", 0x0E}, {SDL_SCANCODE_RETURN, "Enter", 0x1C},
    {SDL_SCANCODE_UP, "ArrowUp", 0x48},          {SDL_SCANCODE_DOWN, "ArrowDown", 0x50},
    {SDL_SCANCODE_LEFT, "ArrowLeft", 0x4B},      {SDL_SCANCODE_RIGHT, "ArrowRight", 0x4D},
    {SDL_SCANCODE_A, "KeyA", 0x1E},              {SDL_SCANCODE_Z, "KeyZ", 0x2C},
    {SDL_SCANCODE_0, "Digit0", 0x0B},            {SDL_SCANCODE_GRAVE, "Backquote", 0x29},
    {SDL_SCANCODE_F12, "F12", 0x58},             {SDL_SCANCODE_KP_7, "Numpad7", 0x47},
    {SDL_SCANCODE_KP_ENTER, "NumpadEnter", 0x1C}, {SDL_SCANCODE_RCTRL, "ControlRight", 0x1D},
    {SDL_SCANCODE_RGUI, "MetaRight", 0x5C},      {SDL_SCANCODE_NONUSBACKSLASH, "IntlBackslash", 0x56},
    {SDL_SCANCODE_PAUSE, "Pause", 0x45},         {SDL_SCANCODE_DELETE, "Delete", 0x53},
};

TEST(KeyCodeTable, SdlAndBrowserNamesGiveTheSameCode) {
    for (const SameKey& key : SAME_KEYS) {
        EXPECT_EQ(kst::sdl::setOneScanCode(key.scancode), key.setOne) << key.code;
        EXPECT_EQ(kst::setOneScanCodeOfName(key.code), key.setOne) << key.code;
    }
    // Every entry: SDL's scancodes are the usages, so SDL reads each key as the browser does.
    for (const kst::KeyCode& key : kst::keyCodes())
        EXPECT_EQ(kst::sdl::setOneScanCode(static_cast<SDL_Scancode>(key.usage)), kst::setOneScanCodeOfName(key.name))
            << key.name;
}

struct SameCharacter {
    const char* code;
    const char* key;  // KeyboardEvent.key, Shift and Caps Lock applied
    SDL_Keycode sym;
    Uint16 modifiers;
    int32_t character;
};

constexpr SameCharacter SAME_CHARACTERS[] = {
    {"KeyA", "a", SDLK_a, 0, 'a'},
    {"KeyA", "A", SDLK_a, KMOD_LSHIFT, 'A'},
    {"KeyA", "A", SDLK_a, KMOD_CAPS, 'A'},
    {"KeyA", "a", SDLK_a, KMOD_CAPS | KMOD_RSHIFT, 'a'},
    {"Digit1", "!", SDLK_1, KMOD_LSHIFT, '!'},
    {"Slash", "?", SDLK_SLASH, KMOD_RSHIFT, '?'},
    {"Backquote", "~", SDLK_BACKQUOTE, KMOD_LSHIFT, '~'},
    {"Space", " ", SDLK_SPACE, 0, ' '},
    {"Enter", "Enter", SDLK_RETURN, 0, '\r'},
    {"NumpadEnter", "Enter", SDLK_KP_ENTER, 0, '\r'},
    {"Backspace", "Backspace", SDLK_BACKSPACE, 0, 8},
    {"Tab", "Tab", SDLK_TAB, 0, '\t'},
    {"Escape", "Escape", SDLK_ESCAPE, 0, 27},
    {"Numpad1", "1", SDLK_KP_1, KMOD_NUM, 0},
    {"NumpadMultiply", "*", SDLK_KP_MULTIPLY, 0, 0},
    {"ArrowUp", "ArrowUp", SDLK_UP, 0, 0},
    {"Delete", "Delete", SDLK_DELETE, 0, 0},
    {"F1", "F1", SDLK_F1, 0, 0},
    {"ShiftLeft", "Shift", SDLK_LSHIFT, KMOD_LSHIFT, 0},
};

TEST(KeyCharacters, BrowserKeysTypeWhatSdlKeysType) {
    for (const SameCharacter& c : SAME_CHARACTERS) {
        EXPECT_EQ(kst::sdl::keyCharacter(c.sym, c.modifiers), c.character) << c.code << " " << c.key;
        EXPECT_EQ(kst::web::keyCharacter(c.code, c.key), c.character) << c.code << " " << c.key;
    }
    // A character outside ASCII (another layout's letter) types nothing, as with SDL.
    EXPECT_EQ(kst::web::keyCharacter("KeyQ", "\xC3\xA9"), 0);
}

TEST(KeyCharacters, OnlyKeysThatWouldScrollThePageAreKeptFromIt) {
    for (const char* code : {"Space", "Backspace", "ArrowUp", "ArrowDown", "PageDown", "Home", "Tab"})
        EXPECT_TRUE(kst::web::keyMovesPage(code)) << code;
    for (const char* code : {"KeyA", "Escape", "F5", "Enter", "F12"}) EXPECT_FALSE(kst::web::keyMovesPage(code)) << code;
}

}  // namespace
