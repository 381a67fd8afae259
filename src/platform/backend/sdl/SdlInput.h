#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "platform/backend/sdl/SdlRumble.h"

#include "platform/input/InputBackend.h"

class SdlWindow;

/// The window's input: drains SDL's event queue at the start of every engine frame. The mouse's
/// left button is the pointer; real touch screens report fingers instead. A game controller's
/// left stick is a finger on the floating joystick: it lands when the stick leaves its dead zone
/// and lifts when the stick comes back. Positions become pixels of the drawable surface with y
/// measured up from the bottom.
class SdlInput final : public InputBackend {
public:
    /// The finger id of the game controller's left stick.
    static constexpr int kStickFingerId = 0x7fff0001;

    /// `window` must outlive this backend. Opens SDL's game controller subsystem (logged when it
    /// cannot: the game then runs without controllers).
    explicit SdlInput(const SdlWindow& window);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void Poll(InputFrame& frame) override;

    /// The window was closed (or the system asked the app to end).
    bool quitRequested() const { return quitRequested_; }
    /// True once per press of F12.
    bool TakeScreenshotRequest();
    /// True once when the window was minimised (the app goes to the background), false once when
    /// it came back; nullopt when neither happened since the last call.
    std::optional<bool> TakePauseChange();

    /// The game's key for an SDL key, or KeyCode::None for keys the game does not read.
    static KeyCode TranslateKey(SDL_Keycode key);
    /// A finger position (0 to 1 across the window, y down) in drawable pixels, y up.
    static glm::vec2 FingerToPixels(glm::vec2 normalised, glm::ivec2 drawable);
    /// A mouse position (window coordinates, y down) in drawable pixels, y up.
    static glm::vec2 MouseToPixels(glm::ivec2 mouse, glm::ivec2 window, glm::ivec2 drawable);
    /// Where the stick's finger is for stick axes `axes` (SDL's -32768 to 32767, y down) on a
    /// drawable surface of `drawable` pixels: around a centre in the lower part of the screen, a
    /// full push a tenth of the height away; none inside the dead zone.
    static std::optional<glm::vec2> StickToPixels(glm::ivec2 axes, glm::ivec2 drawable);

private:
    void Translate(const SDL_Event& event, InputFrame& frame);
    /// The stick's finger landing, moving or lifting after this poll's axis events.
    void MoveStickFinger(InputFrame& frame);

    bool controllers_ = false;  // the subsystem is open
    glm::ivec2 stick_{0};
    bool stickFingerDown_ = false;

    const SdlWindow& window_;
    glm::ivec2 lastSize_{0};
    bool quitRequested_ = false;
    bool screenshotRequested_ = false;
    std::optional<bool> pauseChange_;
    // The controllers come and go with the input's events; their rumble serves the haptics.
    std::unique_ptr<SdlRumble> rumble_;
};
