#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

/// A sphere that holds everything drawn under its object: when the sphere is out of view the
/// renderer skips the whole subtree without looking at its parts. For large groups that are
/// mostly out of view (a world's props, a stretch of woods). The object is taken as unscaled.
class RenderBounds final : public Component {
public:
    RenderBounds() = default;
    RenderBounds(glm::vec3 localCentre, float worldRadius) : centre(localCentre), radius(worldRadius) {}

    glm::vec3 centre{0.0f};  // in the object's own frame
    float radius = 0.0f;     // world units
};
