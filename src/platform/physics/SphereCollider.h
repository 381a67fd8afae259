#pragma once

#include "platform/physics/Collider.h"

/// A sphere; in the ground plane, a circle.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other) = default;

    /// Before scale; the circle scales with the larger of the object's x and z scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);

    Outline outline(glm::vec3 scale) const override;

private:
    float radius_ = 0.5f;
};
