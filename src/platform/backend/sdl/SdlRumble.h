#pragma once

#include <SDL_gamecontroller.h>

#include <vector>

/// The game controllers of the window and their rumble, offered to `Haptics` while this lives: a
/// light impact is a short, soft rumble on every controller that has one.
class SdlRumble {
public:
    /// Opens the controllers attached now; later ones come through `OnDeviceAdded`.
    SdlRumble();
    ~SdlRumble();
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    /// SDL_CONTROLLERDEVICEADDED (a device index) and SDL_CONTROLLERDEVICEREMOVED (an instance id).
    void OnDeviceAdded(int deviceIndex);
    void OnDeviceRemoved(SDL_JoystickID instance);
    /// True when at least one controller rumbled.
    bool Pulse();

    static constexpr Uint16 kStrength = 0x3000;  // of 0xFFFF: a tap, not a shake
    static constexpr Uint32 kMilliseconds = 30;

private:
    bool initialised_ = false;
    std::vector<SDL_GameController*> controllers_;
};
