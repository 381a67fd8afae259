#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

/// A soft round shadow on the ground under its object, drawn by the renderer with the
/// characters' shadows: cheap enough for every tree of a wood. The object is taken as unscaled.
class BlobShadow final : public Component {
public:
    BlobShadow() = default;
    BlobShadow(glm::vec3 localOffset, float worldRadius) : offset(localOffset), radius(worldRadius) {}

    glm::vec3 offset{0.0f};  // from the object, in its own frame: where the sun throws the shadow
    float radius = 0.5f;     // world units
};
