#pragma once

#include <glm/glm.hpp>

#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

/// The game's view of the current engine's input for this frame. Button 0 is the primary touch
/// or mouse button; other buttons always read false. Positions are in pixels, y measured up from
/// the bottom edge of the screen.
class Input {
public:
    /// Button `button` went down this frame.
    static bool GetMouseButtonDown(int button);
    /// Button `button` is down now.
    static bool GetMouseButton(int button);
    /// Button `button` went up this frame.
    static bool GetMouseButtonUp(int button);
    /// The primary pointer's position in pixels; z is 0.
    static glm::vec3 mousePosition();

    /// Fingers on the screen this frame (at most 1 with multi-touch off).
    static int touchCount();
    /// Finger `index` in landing order; see `InputSystem::GetTouch`.
    static Touch GetTouch(int index);
    /// On by default.
    static bool multiTouchEnabled();
    /// Off: only the first finger counts.
    static void SetMultiTouchEnabled(bool enabled);

    /// `key` went down this frame.
    static bool GetKeyDown(KeyCode key);
    /// `key` is down now.
    static bool GetKey(KeyCode key);
    /// `key` went up this frame.
    static bool GetKeyUp(KeyCode key);
};
