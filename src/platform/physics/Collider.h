#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"

class Rigidbody;

/// A shape in the ground plane (world x, z); height is not simulated. It takes part in physics
/// while enabled on an active object, and in nothing otherwise. A collider under a Rigidbody (on
/// the same object or an ancestor) moves with that body; any other collider is static and
/// follows its object when code moves it. Solid colliders are kept apart; a trigger pushes
/// nothing and reports its touches to the behaviours of both sides, provided at least one side
/// has a rigid body. Putting the collider's object under another parent re-attaches it at the
/// next step; moving an ancestor elsewhere in the hierarchy counts once the collider is next
/// enabled.
class Collider : public Component {
public:
    /// The outline in the ground plane, in the object's local x and z, after scale.
    struct Outline {
        bool circle = false;
        glm::vec2 halfSize{0.0f};  // a box's half extents along local x and z
        float radius = 0.0f;       // a circle's radius
    };

    Collider();
    /// Copies the settings; the copy is a new collider, later in creation order.
    Collider(const Collider& other);
    ~Collider() override = default;

    bool isTrigger() const { return isTrigger_; }
    /// Switching between trigger and solid ends the collider's touches; the new kind of contact
    /// starts at the next physics step.
    void SetTrigger(bool trigger);
    /// Offset of the shape in the object's local space (scaled with the object); y is ignored.
    glm::vec3 center() const { return center_; }
    void SetCenter(glm::vec3 center);
    /// The live Rigidbody on this object or the nearest ancestor, or nullptr for a static
    /// collider. Walks up the hierarchy.
    Rigidbody* attachedRigidbody() const;
    /// Place in creation order among all colliders; trigger events are sent in this order.
    uint64_t creationIndex() const { return creationIndex_; }

    /// The outline for an object of world scale `scale` (only x and z matter).
    virtual Outline outline(glm::vec3 scale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Size or radius changed: the shape is rebuilt before the next physics step.
    void OutlineChanged();
    /// A circle of `radius` scaled by the larger of the x and z scale (spheres and capsules).
    static Outline CircleOutline(float radius, glm::vec3 scale);

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    uint64_t creationIndex_;
    int worldSlot_ = -1;  // index in the physics world while registered
};
