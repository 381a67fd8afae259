#include "platform/physics/Rigidbody.h"

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      freezeRotation_(other.freezeRotation_) {}

glm::vec3 Rigidbody::position() const { return gameObject().position(); }

// Writes reach the body before the next step, when the world compares every body with its object:
// a behaviour that turns and moves a body each step then costs one placement, not two.
void Rigidbody::SetPosition(glm::vec3 position) { gameObject().SetPosition(position); }

glm::quat Rigidbody::rotation() const { return gameObject().rotation(); }

void Rigidbody::SetRotation(glm::quat rotation) { gameObject().SetRotation(rotation); }

glm::vec3 Rigidbody::velocity() const {
    if (kinematic_) return glm::vec3(0.0f);
    if (worldSlot_ >= 0) return Engine::Current().physics().BodyVelocity(*this);
    return velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (kinematic_) return;
    velocity_ = velocity;
    if (worldSlot_ >= 0) Engine::Current().physics().SetBodyVelocity(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (kinematic) velocity_ = glm::vec3(0.0f);
    if (worldSlot_ >= 0) Engine::Current().physics().KinematicChanged(*this);
}

void Rigidbody::OnEnable() { Engine::Current().physics().AddRigidbody(*this); }

void Rigidbody::OnDisable() { Engine::Current().physics().RemoveRigidbody(*this); }
