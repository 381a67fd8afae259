/*
 * Drains SDL's event queue into the engine's input frame once per Poll. Translate turns mouse
 * events into pointer actions, fingers into touches and keys into key codes, while stick motion is
 * only stored and becomes a touch afterwards in MoveStickFinger. Positions are converted to
 * drawable pixels with y counted up from the bottom. Quit, pause and screenshot requests do not go
 * into the frame: they are kept as members, and the two Take methods clear theirs when read.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <SDL.h>
#include <spdlog/spdlog.h>
#include <algorithm>

#include "platform/backend/sdl/SdlWindow.h"

namespace {

// SDL's finger ids are 64-bit and arbitrary; the engine's are small ints that only need to be
// distinct among the fingers down at once.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

// A resting stick reads a little off centre; this much of the range counts as no push.
constexpr float kStickDeadZone = 0.25f;
// The stick's joystick sits where a thumb would land on a phone, a quarter up the screen.
constexpr float kStickCentreHeight = 0.25f;
// How far a full push moves the finger from the centre, as a share of the screen height on both
// axes, so the reach is the same sideways as upwards.
constexpr float kStickReachHeight = 0.1f;

glm::vec2 StickCentre(glm::ivec2 drawable) {
    return {0.5f * static_cast<float>(drawable.x), kStickCentreHeight * static_cast<float>(drawable.y)};
}

}  // namespace

SdlInput::SdlInput(const SdlWindow& window) : window_(window), rumble_(std::make_unique<SdlRumble>()) {
    // A failed start is not fatal: the other inputs go on working, and the flag keeps the
    // destructor from quitting a subsystem that was never started.
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllers_) spdlog::warn("input: no game controllers ({})", SDL_GetError());
}

SdlInput::~SdlInput() {
    if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::Poll(InputFrame& frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Translate(event, frame);
    // Runs after the queue is empty, so however many axis events came in, the finger makes one
    // move to the stick's latest position.
    MoveStickFinger(frame);
    const glm::ivec2 size = window_.drawableSize();
    // The size is reported only when it changes, and a zero size is skipped without being
    // remembered, so returning to the earlier size is not reported as a change.
    if (size != lastSize_ && size.x > 0 && size.y > 0) {
        frame.screenSize = size;
        lastSize_ = size;
    }
}

bool SdlInput::TakeScreenshotRequest() {
    const bool requested = screenshotRequested_;
    screenshotRequested_ = false;
    return requested;
}

std::optional<bool> SdlInput::TakePauseChange() {
    // Holds only the latest change: minimising and restoring between two reads yields just false.
    // Empty means nothing happened since the last read.
    const std::optional<bool> change = pauseChange_;
    pauseChange_.reset();
    return change;
}

void SdlInput::Translate(const SDL_Event& event, InputFrame& frame) {
    using Pointer = InputFrame::PointerAction;
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // The rumble keeps the controller open, which is also what makes SDL report its stick.
            rumble_->OnDeviceAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            rumble_->OnDeviceRemoved(event.cdevice.which);
            // Centring the stick lets MoveStickFinger lift the finger in this same poll; otherwise
            // the last push would stay in force.
            stick_ = glm::ivec2(0);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) pauseChange_ = true;
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) pauseChange_ = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also send mouse events made up from touches. Those are dropped because the
            // finger events below already report the same contact.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            frame.pointer.push_back(
                {event.type == SDL_MOUSEBUTTONDOWN ? Pointer::Press : Pointer::Release,
                 MouseToPixels({event.button.x, event.button.y}, window_.windowSize(), window_.drawableSize())});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            frame.pointer.push_back({Pointer::Move, MouseToPixels({event.motion.x, event.motion.y},
                                                                  window_.windowSize(), window_.drawableSize())});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            frame.touches.push_back({FingerId(event.tfinger.fingerId), phase,
                                     FingerToPixels({event.tfinger.x, event.tfinger.y}, window_.drawableSize())});
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Each event carries one axis, so the other keeps its last value.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = event.caxis.value;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = event.caxis.value;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key gives one press and one release.
            if (event.key.repeat) break;
            const KeyCode key = TranslateKey(event.key.keysym.sym);
            if (key == KeyCode::None) break;
            const bool pressed = event.type == SDL_KEYDOWN;
            // The F12 press is also passed on as an ordinary key below.
            if (pressed && key == KeyCode::F12) screenshotRequested_ = true;
            frame.keys.push_back({key, pressed});
            break;
        }
        default:
            break;
    }
}

KeyCode SdlInput::TranslateKey(SDL_Keycode key) {
    // Letters and digits are mapped by offset, which relies on KeyCode listing A to Z and Alpha0
    // to Alpha9 in unbroken order, as SDL does.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_F12:
            return KeyCode::F12;
        default:
            return KeyCode::None;
    }
}

void SdlInput::MoveStickFinger(InputFrame& frame) {
    const glm::ivec2 drawable = window_.drawableSize();
    const std::optional<glm::vec2> at = StickToPixels(stick_, drawable);
    // stickFingerDown_ keeps the touch story in order: one Began, then a Moved for every poll
    // while the stick is pushed, then one Ended. On the first poll of a push, Began and Moved go
    // out together.
    if (at && !stickFingerDown_) {
        // It lands on the centre, so that the floating joystick's base sits there.
        frame.touches.push_back({kStickFingerId, TouchPhase::Began, StickCentre(drawable)});
        stickFingerDown_ = true;
    }
    if (at) {
        frame.touches.push_back({kStickFingerId, TouchPhase::Moved, *at});
    } else if (stickFingerDown_) {
        // There is no stick position inside the dead zone, so the finger lifts at the centre.
        frame.touches.push_back({kStickFingerId, TouchPhase::Ended, StickCentre(drawable)});
        stickFingerDown_ = false;
    }
}

std::optional<glm::vec2> SdlInput::StickToPixels(glm::ivec2 axes, glm::ivec2 drawable) {
    // The negative end of an axis is -32768, which would come out just below -1 without the clamp.
    const glm::vec2 push = glm::clamp(glm::vec2(axes) / 32767.0f, -1.0f, 1.0f);
    // The dead zone is a circle, measured on the combined push: 0.2 on both axes has length 0.28
    // and counts, though neither axis alone would.
    if (glm::length(push) < kStickDeadZone) return std::nullopt;
    // SDL's stick y grows downwards, hence the minus sign. On a 1000 x 2000 drawable the centre is
    // (500, 500) and the reach 200, so a full push up gives (500, 700).
    return StickCentre(drawable) + glm::vec2(push.x, -push.y) * (kStickReachHeight * static_cast<float>(drawable.y));
}

glm::vec2 SdlInput::FingerToPixels(glm::vec2 normalised, glm::ivec2 drawable) {
    const glm::vec2 size(drawable);
    // SDL gives finger positions as 0 to 1 with y from the top, so y 0 lands on the full drawable
    // height.
    return {normalised.x * size.x, (1.0f - normalised.y) * size.y};
}

glm::vec2 SdlInput::MouseToPixels(glm::ivec2 mouse, glm::ivec2 window, glm::ivec2 drawable) {
    // Without a window size there is no scale to divide by, so the mouse position is returned
    // unconverted, y still from the top.
    if (window.x <= 0 || window.y <= 0) return glm::vec2(mouse);
    // Mouse events come in window units, which on a high-density display are larger than pixels.
    // With a 400 x 300 window on an 800 x 600 drawable the scale is 2, and mouse (0, 0) becomes
    // (1, 599).
    const glm::vec2 scale = glm::vec2(drawable) / glm::vec2(window);
    // Pixel centres: the top row of the window is the last row of pixels counted from the bottom.
    return {(static_cast<float>(mouse.x) + 0.5f) * scale.x,
            static_cast<float>(drawable.y) - (static_cast<float>(mouse.y) + 0.5f) * scale.y};
}
