/*
 * Translates a key, given by its HID usage or its browser name, into its set-1 code and prefix
 * flag. All answers come from one constant table: a usage goes through an index array built at
 * compile time, a name through a walk over the rows. Both lookups give a pointer to a row or null,
 * and the public functions turn null into 0. Nothing is written at run time, so the calls need no
 * order and threads may share them.
 */
#include "platform/common/key_codes.h"

#include <array>

namespace kst {

namespace {

// A row with no fourth value keeps extended at 0. Codes repeat between rows: Enter and NumpadEnter
// both have 0x1C, and only extended tells them apart. Usages and names must stay unique, since a
// repeated usage would find the later row and a repeated name the earlier one.
constexpr KeyCode KEY_CODES[] = {
    {0x29, "Escape", 0x01}, {0x1E, "Digit1", 0x02}, {0x1F, "Digit2", 0x03}, {0x20, "Digit3", 0x04},
    {0x21, "Digit4", 0x05}, {0x22, "Digit5", 0x06}, {0x23, "Digit6", 0x07}, {0x24, "Digit7", 0x08},
    {0x25, "Digit8", 0x09}, {0x26, "Digit9", 0x0A}, {0x27, "Digit0", 0x0B}, {0x2D, "Minus", 0x0C},
    {0x2E, "Equal", 0x0D}, {0x2A, "Backspace", 0x0E}, {0x2B, "Tab", 0x0F},
    {0x14, "KeyQ", 0x10}, {0x1A, "KeyW", 0x11}, {0x08, "KeyE", 0x12}, {0x15, "KeyR", 0x13},
    {0x17, "KeyT", 0x14}, {0x1C, "KeyY", 0x15}, {0x18, "KeyU", 0x16}, {0x0C, "KeyI", 0x17},
    {0x12, "KeyO", 0x18}, {0x13, "KeyP", 0x19}, {0x2F, "BracketLeft", 0x1A},
    {0x30, "BracketRight", 0x1B}, {0x28, "Enter", 0x1C}, {0xE0, "ControlLeft", 0x1D},
    {0x04, "KeyA", 0x1E}, {0x16, "KeyS", 0x1F}, {0x07, "KeyD", 0x20}, {0x09, "KeyF", 0x21},
    {0x0A, "KeyG", 0x22}, {0x0B, "KeyH", 0x23}, {0x0D, "KeyJ", 0x24}, {0x0E, "KeyK", 0x25},
    {0x0F, "KeyL", 0x26}, {0x33, "Semicolon", 0x27}, {0x34, "Quote", 0x28},
    {0x35, "Backquote", 0x29}, {0xE1, "ShiftLeft", 0x2A}, {0x31, "Backslash", 0x2B},
    {0x1D, "KeyZ", 0x2C}, {0x1B, "KeyX", 0x2D}, {0x06, "KeyC", 0x2E}, {0x19, "KeyV", 0x2F},
    {0x05, "KeyB", 0x30}, {0x11, "KeyN", 0x31}, {0x10, "KeyM", 0x32}, {0x36, "Comma", 0x33},
    {0x37, "Period", 0x34}, {0x38, "Slash", 0x35}, {0xE5, "ShiftRight", 0x36},
    {0x55, "NumpadMultiply", 0x37}, {0xE2, "AltLeft", 0x38}, {0x2C, "Space", 0x39},
    {0x39, "CapsLock", 0x3A}, {0x3A, "F1", 0x3B}, {0x3B, "F2", 0x3C}, {0x3C, "F3", 0x3D},
    {0x3D, "F4", 0x3E}, {0x3E, "F5", 0x3F}, {0x3F, "F6", 0x40}, {0x40, "F7", 0x41},
    {0x41, "F8", 0x42}, {0x42, "F9", 0x43}, {0x43, "F10", 0x44},
    {0x53, "NumLock", 0x45}, {0x47, "ScrollLock", 0x46}, {0x5F, "Numpad7", 0x47},
    {0x60, "Numpad8", 0x48}, {0x61, "Numpad9", 0x49}, {0x56, "NumpadSubtract", 0x4A},
    {0x5C, "Numpad4", 0x4B}, {0x5D, "Numpad5", 0x4C}, {0x5E, "Numpad6", 0x4D},
    {0x57, "NumpadAdd", 0x4E}, {0x59, "Numpad1", 0x4F}, {0x5A, "Numpad2", 0x50},
    {0x5B, "Numpad3", 0x51}, {0x62, "Numpad0", 0x52}, {0x63, "NumpadDecimal", 0x53},
    {0x64, "IntlBackslash", 0x56}, {0x44, "F11", 0x57}, {0x45, "F12", 0x58},
    // Sent with the 0xE0 prefix on a PC keyboard (Pause with 0xE1).
    {0x58, "NumpadEnter", 0x1C, -1}, {0xE4, "ControlRight", 0x1D, -1}, {0x54, "NumpadDivide", 0x35, -1},
    {0x46, "PrintScreen", 0x37, -1}, {0xE6, "AltRight", 0x38, -1}, {0x4A, "Home", 0x47, -1},
    {0x52, "ArrowUp", 0x48, -1}, {0x4B, "PageUp", 0x49, -1}, {0x50, "ArrowLeft", 0x4B, -1},
    {0x4F, "ArrowRight", 0x4D, -1}, {0x4D, "End", 0x4F, -1}, {0x51, "ArrowDown", 0x50, -1},
    {0x4E, "PageDown", 0x51, -1}, {0x49, "Insert", 0x52, -1}, {0x4C, "Delete", 0x53, -1},
    {0xE3, "MetaLeft", 0x5B, -1}, {0xE7, "MetaRight", 0x5C, -1}, {0x65, "ContextMenu", 0x5D, -1},
    {0x48, "Pause", 0x45, -1},
};

// Usages run from 0x04 to 0xE7; a direct table makes the per-event lookup one index.
constexpr int32_t USAGE_LIMIT = 0x100;

constexpr std::array<const KeyCode*, USAGE_LIMIT> buildUsageTable() {
    std::array<const KeyCode*, USAGE_LIMIT> table{};
    // This runs during compilation, so a usage outside the array stops the build. Usages without a
    // row keep the null that the empty braces gave them.
    for (const KeyCode& key : KEY_CODES) table[key.usage] = &key;
    return table;
}

constexpr auto KEY_BY_USAGE = buildUsageTable();

// Both bounds are checked because the usage is signed and comes from the caller. 0x29 gives the
// Escape row, while 0x00 is in range but has no row and gives null.
const KeyCode* keyOfUsage(int32_t usage) { return usage >= 0 && usage < USAGE_LIMIT ? KEY_BY_USAGE[usage] : nullptr; }

// A browser sends a handful of key events a second; a walk over about a hundred short names
// costs nothing next to the event itself.
const KeyCode* keyOfName(std::string_view name) {
    for (const KeyCode& key : KEY_CODES)
        if (key.name == name) return &key;
    return nullptr;
}

}  // namespace

std::span<const KeyCode> keyCodes() { return KEY_CODES; }

int32_t setOneScanCodeOfUsage(int32_t usage) {
    const KeyCode* key = keyOfUsage(usage);
    // 0 can stand for an unknown key because no row has 0 as its code.
    return key ? key->setOne : 0;
}

int32_t setOneScanCodeOfName(std::string_view name) {
    const KeyCode* key = keyOfName(name);
    return key ? key->setOne : 0;
}

int32_t extendedKeyOfUsage(int32_t usage) {
    const KeyCode* key = keyOfUsage(usage);
    // Here 0 is also the answer for a known key without a prefix, so it doesn't show that the key
    // exists.
    return key ? key->extended : 0;
}

int32_t extendedKeyOfName(std::string_view name) {
    const KeyCode* key = keyOfName(name);
    return key ? key->extended : 0;
}

}  // namespace kst
