#pragma once

#include "platform/physics/Collider.h"

/// An upright capsule; in the ground plane, a circle of its radius. The height is kept for the
/// game and does not change the shape.
class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other) = default;

    /// Before scale; the circle scales with the larger of the object's x and z scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height) { height_ = height; }

    Outline outline(glm::vec3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};
