#pragma once

#include <bitset>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/InputBackend.h"
#include "platform/input/InputFrame.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

/// The engine's input state for the current frame, derived from its backend at the start of
/// every frame. The primary pointer is the mouse's primary button or the first finger down.
/// Positions are in pixels, y measured up from the bottom edge of the screen.
class InputSystem {
public:
    /// The screen size until a backend reports one: the portrait reference resolution.
    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;

    /// Where input comes from; not owned, must outlive its use; nullptr means no input. Changing
    /// it forgets what is held (pointer, fingers, keys) without reporting releases.
    void SetBackend(InputBackend* backend);
    /// The current backend, or nullptr.
    InputBackend* backend() const { return backend_; }

    /// Polls the backend once and derives this frame's state. Allocates nothing once warm.
    void BeginFrame();

    /// The primary pointer went down this frame.
    bool GetPointerDown() const { return pointerDown_; }
    /// The primary pointer is down now (false after a press and release within one frame).
    bool GetPointer() const { return pointerHeld_; }
    /// The primary pointer went up this frame.
    bool GetPointerUp() const { return pointerUp_; }
    /// The primary pointer's last known position in pixels (kept after it lifts).
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    /// Fingers reported this frame: every finger with multi-touch on, at most one with it off.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// Finger `index` in landing order; an out-of-range index logs and gives a `Canceled` touch
    /// with finger id -1.
    Touch GetTouch(int index) const;
    /// Multi-touch is on by default. With it off only the first finger counts: later fingers are
    /// ignored for as long as they stay down, and switching it off drops all but the one holding the pointer (or the
    /// first).
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    /// Takes effect at once on this frame's touches.
    void SetMultiTouchEnabled(bool enabled);

    /// `key` went down this frame.
    bool GetKeyDown(KeyCode key) const { return keysDown_.test(Index(key)); }
    /// `key` is down now (false after a press and release within one frame).
    bool GetKey(KeyCode key) const { return keysHeld_.test(Index(key)); }
    /// `key` went up this frame.
    bool GetKeyUp(KeyCode key) const { return keysUp_.test(Index(key)); }

    /// Screen width in pixels.
    int screenWidth() const { return screenSize_.x; }
    /// Screen height in pixels.
    int screenHeight() const { return screenSize_.y; }

private:
    struct Finger {
        Touch touch;
        bool counted = true;  // false: landed while multi-touch was off and another finger was down
    };

    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }

    void AgeFingers();
    void ApplyPointer(const InputFrame::PointerEvent& event);
    void ApplyTouch(const InputFrame::TouchEvent& event);
    void ApplyKey(const InputFrame::KeyEvent& event);
    void PressPointer(glm::vec2 position);
    void ReleasePointer(glm::vec2 position);
    bool HasCountedFingerDown() const;
    Finger* FindFinger(int fingerId);
    void RebuildTouches();

    InputBackend* backend_ = nullptr;
    InputFrame frame_;

    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    glm::vec2 pointerPosition_{0.0f};
    std::optional<int> primaryFinger_;

    std::vector<Finger> fingers_;  // landing order
    std::vector<Touch> touches_;   // the counted fingers, as the game sees them this frame
    bool multiTouchEnabled_ = true;

    std::bitset<kKeyCodeCount> keysDown_;
    std::bitset<kKeyCodeCount> keysHeld_;
    std::bitset<kKeyCodeCount> keysUp_;

    glm::ivec2 screenSize_{kDefaultScreenWidth, kDefaultScreenHeight};
};
