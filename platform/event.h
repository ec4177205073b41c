#pragma once
// The record of one window or input event, as the platform queues it and the frame loop
// hands it to the current screen. Five little-endian 32-bit fields; what the last four
// mean depends on the kind, and fields a kind does not use are 0.

#include <cstddef>
#include <cstdint>

namespace kst {

enum EventKind : int32_t {
    KEY_DOWN = 1,
    KEY_UP = 2,
    KEY_REPEAT = 3,
    POINTER_MOVE = 4,
    BUTTON_DOWN = 5,
    BUTTON_UP = 6,
    DOUBLE_CLICK = 7,
    WHEEL = 8,
    POINTER_ENTER = 9,
    POINTER_LEAVE = 10,
    FOCUS_GAINED = 11,
    FOCUS_LOST = 12,
    CLOSE_REQUEST = 13,
    HORIZONTAL_WHEEL = 14,
    GAMEPAD_CONNECTED = 15,     // pad: its number
    GAMEPAD_DISCONNECTED = 16,  // pad; what it held is let go
    GAMEPAD_BUTTON_DOWN = 17,   // pad, padButton
    GAMEPAD_BUTTON_UP = 18,     // pad, padButton
    GAMEPAD_AXIS = 19,          // pad, padAxis, axisValue (after the dead zone)
    TEXT_INPUT = 20,  // typed text, UTF-8 in the record's last 16 bytes (platform/text_input.h)
};

// Pointer buttons as `Event::button` carries them.
enum PointerButton : int32_t {
    BUTTON_LEFT = 1,
    BUTTON_RIGHT = 2,
    BUTTON_MIDDLE = 4,
    BUTTON_EXTRA1 = 8,
    BUTTON_EXTRA2 = 16,
};

// Gamepad buttons and axes in the standard layout, as `Event::padButton` and `padAxis` carry
// them: the face buttons by where they sit (SOUTH is A on a common pad, EAST B, WEST X,
// NORTH Y).
enum GamepadButton : int32_t {
    GAMEPAD_BUTTON_SOUTH = 0,
    GAMEPAD_BUTTON_EAST = 1,
    GAMEPAD_BUTTON_WEST = 2,
    GAMEPAD_BUTTON_NORTH = 3,
    GAMEPAD_BUTTON_BACK = 4,
    GAMEPAD_BUTTON_GUIDE = 5,
    GAMEPAD_BUTTON_START = 6,
    GAMEPAD_BUTTON_LEFT_STICK = 7,
    GAMEPAD_BUTTON_RIGHT_STICK = 8,
    GAMEPAD_BUTTON_LEFT_SHOULDER = 9,
    GAMEPAD_BUTTON_RIGHT_SHOULDER = 10,
    GAMEPAD_BUTTON_DPAD_UP = 11,
    GAMEPAD_BUTTON_DPAD_DOWN = 12,
    GAMEPAD_BUTTON_DPAD_LEFT = 13,
    GAMEPAD_BUTTON_DPAD_RIGHT = 14,
    GAMEPAD_BUTTON_COUNT = 15,
};

// Pads are numbered 0…15 as `Event::pad` carries them; more at once are not reported.
inline constexpr int32_t GAMEPAD_LIMIT = 16;

// Sticks run from -1 (left, up) to 1 (right, down); triggers from 0 (let go) to 1.
enum GamepadAxis : int32_t {
    GAMEPAD_AXIS_LEFT_X = 0,
    GAMEPAD_AXIS_LEFT_Y = 1,
    GAMEPAD_AXIS_RIGHT_X = 2,
    GAMEPAD_AXIS_RIGHT_Y = 3,
    GAMEPAD_AXIS_LEFT_TRIGGER = 4,
    GAMEPAD_AXIS_RIGHT_TRIGGER = 5,
    GAMEPAD_AXIS_COUNT = 6,
};

// PC set-1 scan codes as `Event::scanCode` carries them, for the keys a game reads. Keys
// that a PC keyboard sends after an 0xE0 prefix carry the code after it, so the arrows and
// the navigation block share their codes with the keypad, right Control and Alt theirs with
// the left ones, keypad Enter and Divide theirs with Enter and Slash; `Event::extended` tells
// such twins apart.
enum ScanCode : int32_t {
    SCAN_ESCAPE = 0x01,
    SCAN_1 = 0x02, SCAN_2 = 0x03, SCAN_3 = 0x04, SCAN_4 = 0x05, SCAN_5 = 0x06,
    SCAN_6 = 0x07, SCAN_7 = 0x08, SCAN_8 = 0x09, SCAN_9 = 0x0A, SCAN_0 = 0x0B,
    SCAN_MINUS = 0x0C, SCAN_EQUALS = 0x0D, SCAN_BACKSPACE = 0x0E, SCAN_TAB = 0x0F,
    SCAN_Q = 0x10, SCAN_W = 0x11, SCAN_E = 0x12, SCAN_R = 0x13, SCAN_T = 0x14,
    SCAN_Y = 0x15, SCAN_U = 0x16, SCAN_I = 0x17, SCAN_O = 0x18, SCAN_P = 0x19,
    SCAN_LEFT_BRACKET = 0x1A, SCAN_RIGHT_BRACKET = 0x1B, SCAN_ENTER = 0x1C, SCAN_CONTROL = 0x1D,
    SCAN_A = 0x1E, SCAN_S = 0x1F, SCAN_D = 0x20, SCAN_F = 0x21, SCAN_G = 0x22,
    SCAN_H = 0x23, SCAN_J = 0x24, SCAN_K = 0x25, SCAN_L = 0x26,
    SCAN_SEMICOLON = 0x27, SCAN_APOSTROPHE = 0x28, SCAN_GRAVE = 0x29, SCAN_LEFT_SHIFT = 0x2A, SCAN_BACKSLASH = 0x2B,
    SCAN_Z = 0x2C, SCAN_X = 0x2D, SCAN_C = 0x2E, SCAN_V = 0x2F, SCAN_B = 0x30, SCAN_N = 0x31, SCAN_M = 0x32,
    SCAN_COMMA = 0x33, SCAN_PERIOD = 0x34, SCAN_SLASH = 0x35, SCAN_RIGHT_SHIFT = 0x36,
    SCAN_ALT = 0x38, SCAN_SPACE = 0x39, SCAN_CAPS_LOCK = 0x3A,
    SCAN_F1 = 0x3B, SCAN_F2 = 0x3C, SCAN_F3 = 0x3D, SCAN_F4 = 0x3E, SCAN_F5 = 0x3F,
    SCAN_F6 = 0x40, SCAN_F7 = 0x41, SCAN_F8 = 0x42, SCAN_F9 = 0x43, SCAN_F10 = 0x44,
    SCAN_F11 = 0x57, SCAN_F12 = 0x58,
    SCAN_HOME = 0x47, SCAN_UP = 0x48, SCAN_PAGE_UP = 0x49, SCAN_LEFT = 0x4B, SCAN_RIGHT = 0x4D,
    SCAN_END = 0x4F, SCAN_DOWN = 0x50, SCAN_PAGE_DOWN = 0x51, SCAN_INSERT = 0x52, SCAN_DELETE = 0x53,
};

struct Event {
    int32_t kind;
    union {
        int32_t scanCode;         // keys: PC set-1 scan code
        int32_t x;                // pointer move, pointer enter
        int32_t button;           // buttons, double click
        int32_t wheel;            // wheel: running total
        int32_t horizontalWheel;  // horizontal wheel: running total
        int32_t pad;              // gamepads: the pad's number
    };
    union {
        int32_t character;        // keys: the character produced, or 0
        int32_t y;
        int32_t padButton;        // gamepad buttons: GAMEPAD_BUTTON_…
        int32_t padAxis;          // gamepad axis: GAMEPAD_AXIS_…
    };
    union {
        int32_t deltaX;
        // keys: -1 for a key a PC keyboard sends after a prefix byte (0xE0, or 0xE1 for
        // Pause), which shares its scan code with an unprefixed twin; 0 for the others
        int32_t extended;
        float axisValue;  // gamepad axis: -1…1 (sticks) or 0…1 (triggers)
    };
    int32_t deltaY;
};

static_assert(sizeof(Event) == 20);
static_assert(offsetof(Event, kind) == 0);
static_assert(offsetof(Event, scanCode) == 4 && offsetof(Event, x) == 4 && offsetof(Event, button) == 4);
static_assert(offsetof(Event, wheel) == 4 && offsetof(Event, horizontalWheel) == 4);
static_assert(offsetof(Event, character) == 8 && offsetof(Event, y) == 8);
static_assert(offsetof(Event, pad) == 4 && offsetof(Event, padButton) == 8 && offsetof(Event, axisValue) == 12);
static_assert(offsetof(Event, deltaX) == 12 && offsetof(Event, extended) == 12 && offsetof(Event, deltaY) == 16);

}  // namespace kst
