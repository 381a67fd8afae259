/*
 * Ties a collider to the current engine's physics world: enabling registers it, disabling removes
 * it, and destruction has the world deliver its outstanding trigger exits. Changed settings are
 * reported only while the collider holds a world slot; otherwise they are read when its shape is
 * built.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// The game runs on one thread; the count only has to grow.
uint64_t nextCreationIndex = 1;

}  // namespace

Collider::Collider() : creationIndex_(nextCreationIndex++) {}

// The world slot is not copied, so the copy stays unregistered until it is enabled itself.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), center_(other.center_), creationIndex_(nextCreationIndex++) {}

void Collider::SetTrigger(bool trigger) {
    // A rebuild ends the collider's touches, so setting the same value must not cause one.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (worldSlot_ >= 0) Engine::Current().physics().RebuildCollider(*this);
}

void Collider::SetCenter(glm::vec3 center) {
    center_ = center;
    OutlineChanged();
}

void Collider::OutlineChanged() {
    if (worldSlot_ >= 0) Engine::Current().physics().ColliderOutlineChanged(*this);
}

Collider::Outline Collider::CircleOutline(float radius, glm::vec3 scale) {
    Outline circle;
    circle.circle = true;
    // Radius 0.5 at scale (2, 1, -3) gives 1.5.
    circle.radius = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.z));
    return circle;
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* object = &gameObject(); object; object = object->parent()) {
        // A disabled body is passed over and the search goes on to the ancestors.
        if (Rigidbody* body = object->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::OnEnable() { Engine::Current().physics().AddCollider(*this); }

void Collider::OnDisable() { Engine::Current().physics().RemoveCollider(*this); }

void Collider::OnDestroy() { Engine::Current().physics().ColliderDestroyed(*this); }
