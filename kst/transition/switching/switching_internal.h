#pragma once
// Inside the transition switch: what it keeps while a transition plays. Not installed.

#include <cstdint>

namespace kst {

struct TransitionSwitchState {
    int32_t savedCursorVisible = 0;  // cursorVisible when the playing transition began
};

TransitionSwitchState& transitionSwitchState();

}  // namespace kst
