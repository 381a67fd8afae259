/*
 * Presents the capsule to the physics as a circle, ignoring its height.
 */
#include "platform/physics/CapsuleCollider.h"

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    OutlineChanged();
}

Collider::Outline CapsuleCollider::outline(glm::vec3 scale) const { return CircleOutline(radius_, scale); }
