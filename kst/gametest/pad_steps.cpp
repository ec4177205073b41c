// The runner's gamepad steps: pads plugged into the headless backend, pressed and moved as a
// player would.

#include <utility>

#include "kst/gametest/gametest.h"
#include "platform/headless/headless.h"

namespace kst::gametest {

namespace {

// Builds steps that change a headless gamepad when they run, not when they are listed. Every step
// but the connecting one goes through onPad, which tests the pad number, performs the action and
// is done in the same frame.
std::string padName(int32_t pad) { return "pad " + std::to_string(pad); }

// A step on a plugged-in pad; it fails, saying so, for any other number.
Step onPad(std::string description, int32_t pad, std::function<void()> action) {
    // The pad is looked up when the step runs, so one connected by an earlier step of the same
    // list counts.
    return {std::move(description), padName(pad) + " is not plugged in", [pad, action = std::move(action)] {
                if (!headless::gamepadPluggedIn(pad)) return STEP_FAILED;
                action();
                return STEP_DONE;
            }};
}

std::string onButton(int32_t pad, int32_t button) {
    return "gamepad button " + std::to_string(button) + " of " + padName(pad);
}

}  // namespace

Step connectGamepad(std::string name) {
    return {"connect the gamepad " + name, "every gamepad number is taken", [name] {
                // A negative number from the backend means that no pad could be given.
                return headless::connectGamepad(name) < 0 ? STEP_FAILED : STEP_DONE;
            }};
}

Step disconnectGamepad(int32_t pad) {
    return onPad("disconnect " + padName(pad), pad, [pad] { headless::disconnectGamepad(pad); });
}

Step pressGamepadButton(int32_t pad, int32_t button) {
    return onPad("press " + onButton(pad, button), pad, [pad, button] {
        // Down must come before up; the button ends released.
        headless::setGamepadButton(pad, button, true);
        headless::setGamepadButton(pad, button, false);
    });
}

Step holdGamepadButton(int32_t pad, int32_t button) {
    // Nothing here lets go of the button; a later release step has to.
    return onPad("hold " + onButton(pad, button), pad, [pad, button] { headless::setGamepadButton(pad, button, true); });
}

Step releaseGamepadButton(int32_t pad, int32_t button) {
    return onPad("release " + onButton(pad, button), pad,
                 [pad, button] { headless::setGamepadButton(pad, button, false); });
}

Step moveGamepadAxis(int32_t pad, int32_t axis, float value) {
    // std::to_string prints six decimals, so 0.5 is described as 0.500000.
    return onPad("move gamepad axis " + std::to_string(axis) + " of " + padName(pad) + " to " + std::to_string(value),
                 pad, [pad, axis, value] { headless::setGamepadAxis(pad, axis, value); });
}

}  // namespace kst::gametest
