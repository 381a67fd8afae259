#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

/// What a front end saw since its last poll, in the order it happened. Positions are in pixels
/// with y measured up from the bottom edge of the screen (a front end with y down flips them).
/// A front end reports the pointer either as the mouse or as fingers, not both at once.
struct InputFrame {
    enum class PointerAction { Press, Move, Release };

    /// The primary mouse button going down or up, or the mouse moving.
    struct PointerEvent {
        PointerAction action = PointerAction::Move;
        glm::vec2 position{0.0f};
    };

    /// A finger landing (`Began`), moving (`Moved`), lifting (`Ended`) or being taken away
    /// (`Canceled`); `Stationary` is what the engine reports between events and is ignored here.
    struct TouchEvent {
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 position{0.0f};
    };

    /// A key going down (`pressed`) or up. Key repeats are not events.
    struct KeyEvent {
        KeyCode key = KeyCode::None;
        bool pressed = true;
    };

    std::vector<PointerEvent> pointer;
    std::vector<TouchEvent> touches;
    std::vector<KeyEvent> keys;
    /// The new screen size in pixels when it changed.
    std::optional<glm::ivec2> screenSize;

    /// Empties the frame and keeps the storage, so that polling allocates nothing once warm.
    void Clear() {
        pointer.clear();
        touches.clear();
        keys.clear();
        screenSize.reset();
    }
};
