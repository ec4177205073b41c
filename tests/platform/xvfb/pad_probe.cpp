// Gamepads through SDL for real: SDL's virtual joysticks stand in for pads plugged into the
// machine, in an SDL session with a window on an X server. The probe runs the engine's loop
// and drives the pads from the per-frame list, a step at a time; each step waits (10 s at
// most) until the game's calls show what it did. It prints one line per step done
// and ends with status 0 when all were, 1 (naming the step) when one never came true.

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kst/engine/engine.h"
#include "kst/engine/gamepad.h"

namespace {

struct Step {
    std::string what;
    std::function<void()> act;          // once, when the step starts
    std::function<bool()> done;         // checked each frame after
};

std::vector<Step> steps;
size_t current = 0;
bool started = false;
int32_t status = 1;
int32_t rumbles = 0;

int SDLCALL rumble(void*, Uint16 low, Uint16 high) {
    if (low > 0 && high > 0) ++rumbles;
    return 0;
}

// Attaches a virtual joystick with the buttons and axes of a standard pad; its device index.
int attach(Uint16 product, const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 6;
    desc.nbuttons = 15;
    desc.vendor_id = 0x4B53;
    desc.product_id = product;
    desc.name = name;
    desc.Rumble = rumble;
    return SDL_JoystickAttachVirtualEx(&desc);
}

// The mapping the game adds for pad model 1: its raw button 3 is the south face button, so a
// pad read through this mapping, not SDL's own guess, shows it. Its triggers are the upper
// halves of their axes (+a4), so an axis at rest (0) is a trigger let go.
void addMapping(int device) {
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device), guid, sizeof guid);
    const std::string mapping = std::string(guid) +
        ",Kestrune mapped pad,a:b3,b:b1,x:b2,y:b0,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,"
        "leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,"
        "rightx:a2,righty:a3,lefttrigger:+a4,righttrigger:+a5,";
    SDL_GameControllerAddMapping(mapping.c_str());
}

SDL_Joystick* padA = nullptr;
int deviceOf(Uint16 product) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceProduct(i) == product) return i;
    return -1;
}

void openA() { padA = SDL_JoystickOpen(deviceOf(1)); }

bool near(float a, float b) { return std::fabs(a - b) < 0.001f; }

void buildSteps() {
    steps = {
        {"the window has the focus", [] {}, [] { return SDL_GetKeyboardFocus() != nullptr; }},
        {"pad model 1 connects as pad 0, named by the game's mapping",
         [] {
             addMapping(attach(1, "Kestrune virtual pad 1"));
             openA();
         },
         [] { return kst::isGamepadConnected(0) != 0 && kst::gamepadName(0) == "Kestrune mapped pad"; }},
        {"pad model 2 connects as pad 1", [] { attach(2, "Kestrune virtual pad 2"); },
         [] { return kst::isGamepadConnected(1) != 0 && kst::gamepadCount() == 2; }},
        {"raw button 3 of pad 0 is its south button", [] { SDL_JoystickSetVirtualButton(padA, 3, 1); },
         [] {
             return kst::isGamepadButtonDown(0, kst::GAMEPAD_BUTTON_SOUTH) != 0 &&
                    kst::isGamepadButtonDown(0, kst::GAMEPAD_BUTTON_NORTH) == 0 &&
                    kst::isGamepadButtonDown(1, kst::GAMEPAD_BUTTON_SOUTH) == 0;
         }},
        {"the left stick full right and the right trigger half in, after the dead zone",
         [] {
             SDL_JoystickSetVirtualAxis(padA, 0, 32767);
             SDL_JoystickSetVirtualAxis(padA, 5, 16384);
         },
         [] {
             return near(kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X), 1) &&
                    near(kst::gamepadAxis(0, kst::GAMEPAD_AXIS_RIGHT_TRIGGER), (16384 / 32767.0f - 0.15f) / 0.85f);
         }},
        {"pad 0 rumbles", [] { kst::rumbleGamepad(0, 0.5f, 1, 0.2f); }, [] { return rumbles > 0; }},
        {"pad 0 pulled with its button down and its stick moved: let go",
         [] {
             SDL_JoystickClose(padA);
             padA = nullptr;
             SDL_JoystickDetachVirtual(deviceOf(1));
         },
         [] {
             return kst::isGamepadConnected(0) == 0 && kst::isGamepadButtonDown(0, kst::GAMEPAD_BUTTON_SOUTH) == 0 &&
                    kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X) == 0 && kst::isGamepadConnected(1) != 0;
         }},
        {"pad model 1 plugged in again gets number 0 back",
         [] {
             attach(1, "Kestrune virtual pad 1");
             openA();
         },
         [] { return kst::isGamepadConnected(0) != 0 && kst::gamepadCount() == 2; }},
        {"its stick moved within the dead zone reads 0, beyond it the way past the dead zone",
         [] { SDL_JoystickSetVirtualAxis(padA, 1, -3000); },
         [] { return kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_Y) == 0; }},
        {"", [] { SDL_JoystickSetVirtualAxis(padA, 1, -32768); },
         [] { return near(kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_Y), -1); }},
    };
}

constexpr Uint32 MILLISECONDS_PER_STEP = 10000;
Uint32 stepStart = 0;

void stepPads(float) {
    if (current == steps.size()) {
        status = 0;
        kst::quit(-1);
        return;
    }
    Step& step = steps[current];
    if (!started) {
        step.act();
        started = true;
        stepStart = SDL_GetTicks();
        return;
    }
    if (step.done()) {
        if (!step.what.empty()) std::printf("%s\n", step.what.c_str());
        std::fflush(stdout);
        ++current;
        started = false;
    } else if (SDL_GetTicks() - stepStart > MILLISECONDS_PER_STEP) {
        std::printf("FAILED: %s, not within %u ms (pad 0: connected %d, left stick %g, %g, right trigger %g)\n",
                    step.what.c_str(), MILLISECONDS_PER_STEP, kst::isGamepadConnected(0),
                    kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_X), kst::gamepadAxis(0, kst::GAMEPAD_AXIS_LEFT_Y),
                    kst::gamepadAxis(0, kst::GAMEPAD_AXIS_RIGHT_TRIGGER));
        kst::quit(-1);
    }
}

void start() {
    const int32_t screen = kst::addScreen();
    kst::add(kst::engineState().onFrame, stepPads);
    buildSteps();
    kst::switchScreenNow(screen);
}

}  // namespace

int main() {
    kst::add(kst::engineState().onStart, start);
    kst::setWindowTitle("Kestrune pad probe");
    kst::startEngine(320, 240, 0, 4);
    return status;
}
