#pragma once

#include <glm/glm.hpp>

/// Where a finger is in its life. A finger reports `Began` in the frame it lands, `Moved` or
/// `Stationary` while it stays, and `Ended` (lifted) or `Canceled` (taken by the system) in its
/// last frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame; position in pixels, y measured up from the bottom edge.
struct Touch {
    int fingerId = -1;
    glm::vec2 position{0.0f};
    TouchPhase phase = TouchPhase::Canceled;
};
