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
};

// Pointer buttons as `Event::button` carries them.
enum PointerButton : int32_t {
    BUTTON_LEFT = 1,
    BUTTON_RIGHT = 2,
    BUTTON_MIDDLE = 4,
    BUTTON_EXTRA1 = 8,
    BUTTON_EXTRA2 = 16,
};

struct Event {
    int32_t kind;
    union {
        int32_t scanCode;         // keys: PC set-1 scan code
        int32_t x;                // pointer move, pointer enter
        int32_t button;           // buttons, double click
        int32_t wheel;            // wheel: running total
        int32_t horizontalWheel;  // horizontal wheel: running total
    };
    union {
        int32_t character;        // keys: the character produced, or 0
        int32_t y;
    };
    int32_t deltaX;
    int32_t deltaY;
};

static_assert(sizeof(Event) == 20);
static_assert(offsetof(Event, kind) == 0);
static_assert(offsetof(Event, scanCode) == 4 && offsetof(Event, x) == 4 && offsetof(Event, button) == 4);
static_assert(offsetof(Event, wheel) == 4 && offsetof(Event, horizontalWheel) == 4);
static_assert(offsetof(Event, character) == 8 && offsetof(Event, y) == 8);
static_assert(offsetof(Event, deltaX) == 12 && offsetof(Event, deltaY) == 16);

}  // namespace kst
