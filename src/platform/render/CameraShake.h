#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

/// Shakes the picture of the camera on its object for a moment. For the eye only: the renderer
/// shifts the view it draws, while the camera's transform, which the game reads, stays still.
/// Runs on game time, so a frozen game does not shake.
class CameraShake final : public Component {
public:
    /// Starts a shake of up to `strength` world units that dies away over `seconds`; a weaker
    /// shake does not cut short a stronger one still running.
    void Shake(float strength, float seconds);
    /// Where the view is shifted to now; zero when no shake runs.
    glm::vec3 offset() const;

private:
    float strength_ = 0.0f;
    float seconds_ = 0.0f;
    double start_ = 0.0;
};
