/*
 * Gives the physics the box's ground-plane rectangle.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

void BoxCollider::SetSize(glm::vec3 size) {
    size_ = size;
    OutlineChanged();
}

Collider::Outline BoxCollider::outline(glm::vec3 scale) const {
    Outline box;
    // Mirrored scales count too: size 2 at scale -3 gives 3.
    box.halfSize = glm::abs(glm::vec2(size_.x * scale.x, size_.z * scale.z)) * 0.5f;
    return box;
}
