#pragma once

#include "platform/physics/Collider.h"

/// A box; in the ground plane, a rectangle of size x by z turning with the object's yaw.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other) = default;

    /// Full size in the object's local space, before scale; y is ignored.
    glm::vec3 size() const { return size_; }
    void SetSize(glm::vec3 size);

    Outline outline(glm::vec3 scale) const override;

private:
    glm::vec3 size_{1.0f};
};
