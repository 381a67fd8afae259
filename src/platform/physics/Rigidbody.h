#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

/// A body moved by physics in the ground plane (world x, z); height stays on the transform and is
/// not simulated. The colliders on its object and on descendants without a Rigidbody of their own
/// form its shape. It never turns by physics: its yaw is whatever the game writes. It never
/// sleeps, so a body moved only by writing its position still meets walls and triggers.
/// Collision is discrete (no sweep between steps).
class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    /// Copies the settings; the copy starts at rest and gets its own body when it wakes.
    Rigidbody(const Rigidbody& other);

    /// World position (the object's). After each physics step x and z hold where the body went.
    glm::vec3 position() const;
    /// Moves the object and teleports the body at once: no sweep; overlaps are resolved by the
    /// next step.
    void SetPosition(glm::vec3 position);
    /// Same as `SetPosition`.
    void MovePosition(glm::vec3 position) { SetPosition(position); }
    glm::quat rotation() const;
    /// Turns the object; the body takes its yaw (turn about the up axis) at once.
    void SetRotation(glm::quat rotation);

    /// Units per second. x and z move the body; y is kept as given and moves nothing, as there
    /// is no vertical simulation. A kinematic body reads zero.
    glm::vec3 velocity() const;
    /// Ignored while kinematic.
    void SetVelocity(glm::vec3 velocity);

    /// A kinematic body moves only when its position is written: contacts never push it, it
    /// pushes solid bodies aside, and its triggers still meet static colliders and other
    /// kinematic bodies. Becoming kinematic stops the body.
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    /// Kept for the game; with no vertical simulation it changes nothing.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
    /// Kept for the game; physics never turns a body, whatever the flag says.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze) { freezeRotation_ = freeze; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    glm::vec3 velocity_{0.0f};  // y always; x and z while the body does not exist
    bool kinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    int worldSlot_ = -1;  // index in the physics world while registered
};
