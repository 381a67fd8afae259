#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"

/// Remembers where an object started, so that a pickup can be sent back there.
class FixPosition : public Behaviour {
public:
    glm::vec3 startPos{0.0f};
    glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};

    /// Takes the object's current world position and rotation as its start pose.
    void Initialize();
};
