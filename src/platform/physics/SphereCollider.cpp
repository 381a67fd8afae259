/*
 * Stores the radius before announcing the change, and builds the circle from it.
 */
#include "platform/physics/SphereCollider.h"

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    OutlineChanged();
}

Collider::Outline SphereCollider::outline(glm::vec3 scale) const { return CircleOutline(radius_, scale); }
