/*
 * Keeps a list of open SDL game controllers and plays one short rumble on them when asked. The
 * constructor opens what is attached and then hands `Haptics` a callback into `Pulse`; later
 * arrivals and removals edit the same list. SDL counts opens per device, so each entry holds
 * exactly one reference, given back on removal or in the destructor.
 */
#include "platform/backend/sdl/SdlRumble.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/sdk/Haptics.h"

SdlRumble::SdlRumble() {
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised_) {
        spdlog::info("no game controllers ({}); haptic pulses are only counted", SDL_GetError());
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OnDeviceAdded(i);
    Haptics::SetRumble([this] { return Pulse(); });
}

SdlRumble::~SdlRumble() {
    if (!initialised_) return;
    // The callback captures `this`, so it is withdrawn before the controllers close.
    Haptics::SetRumble({});
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlRumble::OnDeviceAdded(int deviceIndex) {
    if (!initialised_ || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    // The same device can be announced at start and again by its added event.
    if (std::find(controllers_.begin(), controllers_.end(), controller) != controllers_.end()) {
        SDL_GameControllerClose(controller);  // opening it again took a second reference
        return;
    }
    controllers_.push_back(controller);
}

void SdlRumble::OnDeviceRemoved(SDL_JoystickID instance) {
    std::erase_if(controllers_, [instance](SDL_GameController* controller) {
        // Matched by instance id, since device indices shift as devices come and go.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != instance) return false;
        SDL_GameControllerClose(controller);
        return true;
    });
}

bool SdlRumble::Pulse() {
    bool felt = false;
    for (SDL_GameController* controller : controllers_) {
        // No early exit after a success: each controller in the list gets its turn.
        if (SDL_GameControllerHasRumble(controller) &&
            SDL_GameControllerRumble(controller, kStrength, kStrength, kMilliseconds) == 0) {
            felt = true;
        }
    }
    return felt;
}
