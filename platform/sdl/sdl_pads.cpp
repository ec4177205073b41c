// Gamepads through SDL's game controller API: SDL's mapping database (with
// SDL_GAMECONTROLLERCONFIG and any file the game adds) turns each pad model's buttons and axes
// into the standard layout, whose order the engine's GAMEPAD_BUTTON_… and GAMEPAD_AXIS_… follow.

#include <cmath>
#include <map>
#include <string>

#include "platform/common/pad_slots.h"
#include "platform/sdl/sdl_state.h"

namespace kst {

namespace {

constexpr bool sameNumber(int32_t ours, int sdls) { return ours == sdls; }
static_assert(sameNumber(GAMEPAD_BUTTON_SOUTH, SDL_CONTROLLER_BUTTON_A) &&
              sameNumber(GAMEPAD_BUTTON_NORTH, SDL_CONTROLLER_BUTTON_Y) &&
              sameNumber(GAMEPAD_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
static_assert(sameNumber(GAMEPAD_AXIS_LEFT_X, SDL_CONTROLLER_AXIS_LEFTX) &&
              sameNumber(GAMEPAD_AXIS_RIGHT_TRIGGER, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));

struct OpenPad {
    SDL_GameController* controller = nullptr;
    int32_t pad = -1;
};

// By SDL's instance id, which a pad keeps while it stays plugged in.
std::map<SDL_JoystickID, OpenPad>& openPads() {
    static std::map<SDL_JoystickID, OpenPad> instance;
    return instance;
}

// The model (SDL's GUID) and where the driver found it, so a reconnected pad is known again
// and two pads of one model keep their own numbers.
std::string identityOf(SDL_GameController* controller) {
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(controller)), guid, sizeof guid);
    const char* path = SDL_GameControllerPath(controller);
    const char* serial = SDL_GameControllerGetSerial(controller);
    return std::string(guid) + "|" + (path ? path : "") + "|" + (serial ? serial : "");
}

void openPad(sdl::SdlState& s, int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (openPads().count(id)) {  // SDL reports the pads present at start-up twice
        SDL_GameControllerClose(controller);
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    const int32_t pad = connectPad(s.queue, identityOf(controller), name ? name : "");
    if (pad < 0) {
        SDL_GameControllerClose(controller);
        return;
    }
    openPads()[id] = {controller, pad};
}

void closePad(sdl::SdlState& s, SDL_JoystickID id) {
    const auto found = openPads().find(id);
    if (found == openPads().end()) return;
    disconnectPad(s.queue, found->second.pad);
    SDL_GameControllerClose(found->second.controller);
    openPads().erase(found);
}

int32_t padOf(SDL_JoystickID id) {
    const auto found = openPads().find(id);
    return found == openPads().end() ? -1 : found->second.pad;
}

// SDL's sticks run from -32768 to 32767, its triggers from 0 to 32767.
float axisValue(Sint16 value) { return value < 0 ? value / 32768.0f : value / 32767.0f; }

}  // namespace

namespace sdl {

void startPads() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void queuePadEvent(SdlState& s, const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: openPad(s, e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: closePad(s, e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            reportPadButton(s.queue, padOf(e.cbutton.which), e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            reportPadAxis(s.queue, padOf(e.caxis.which), e.caxis.axis, axisValue(e.caxis.value));
            break;
        default: break;
    }
}

}  // namespace sdl

int32_t rumblePad(int32_t pad, float low, float high, float seconds) {
    if (std::isnan(low) || std::isnan(high) || std::isnan(seconds) || seconds <= 0) return 0;
    auto strength = [](float part) { return static_cast<Uint16>(std::fmin(std::fmax(part, 0.0f), 1.0f) * 0xFFFF); };
    const auto milliseconds = static_cast<Uint32>(std::fmin(seconds, 3600.0f) * 1000);
    for (const auto& [id, open] : openPads())
        if (open.pad == pad)
            return SDL_GameControllerRumble(open.controller, strength(low), strength(high), milliseconds) == 0 ? -1 : 0;
    return 0;
}

int32_t addPadMappings(const char* path) {
    sdl::startPads();
    return SDL_GameControllerAddMappingsFromFile(path) >= 0 ? -1 : 0;
}

}  // namespace kst
