/*
 * Mirrors game objects with colliders and rigid bodies into a flat Box2D world and carries the
 * results back. Adding or changing a component mostly sets flags or queues a slot; a step then
 * refreshes changed colliders, builds the queued ones, moves bodies to where their objects were
 * put, runs the crowd passes and Box2D, and writes the new places into the objects. Bodies and
 * colliders live in slot arrays, and each fixture carries its collider's slot number, by which
 * callbacks and queries find the entry. Trigger touches are recorded while Box2D runs and reach
 * game code later through DispatchContacts, which Step does not call itself. Operations that build
 * or destroy Box2D objects are refused while the world is locked.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Misuse.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {

// Shapes thinner than this would be degenerate for Box2D; a collider scaled to zero stays a speck.
constexpr float kMinExtent = 2.0f * b2_linearSlop;
// A kinematic body is a dynamic Box2D body this much heavier, re-placed before every step: solid
// bodies give way to it, and unlike a Box2D kinematic body it still meets static triggers.
constexpr float kKinematicMassScale = 1.0e4f;

// The ground plane is (x, z), so a Box2D y is a game z everywhere below, and height never reaches
// Box2D.
b2Vec2 Planar(glm::vec3 position) { return {position.x, position.z}; }

// Box2D turns counter-clockwise in (x, z) seen from above the map, against the game's yaw.
float BodyAngle(glm::quat rotation) {
    // These are the x and z parts of the rotated forward axis (+z), taken from a unit quaternion.
    // A yaw of 90 degrees has w = y = 0.7071, which gives forward (1, 0) and so an angle of -90
    // degrees.
    const float forwardX = 2.0f * (rotation.x * rotation.z + rotation.w * rotation.y);
    const float forwardZ = 1.0f - 2.0f * (rotation.x * rotation.x + rotation.y * rotation.y);
    return std::atan2(-forwardX, forwardZ);
}

// Fills one of the two shapes the caller passes in and returns its address, so the result lives no
// longer than they do, and comparing it with &circle tells which kind was made.
b2Shape* ShapeFor(const Collider& collider, glm::vec3 scale, b2Vec2 offset, float angle, b2PolygonShape& box,
                  b2CircleShape& circle) {
    const Collider::Outline outline = collider.outline(scale);
    const glm::vec3 center = collider.center();
    // The centre is scaled first, then turned, then shifted. Centre x 1 at scale 2, turned by 90
    // degrees with offset (3, 0), goes from (2, 0) to (0, 2) and ends at (3, 2).
    const b2Vec2 placed = offset + b2Mul(b2Rot(angle), b2Vec2(center.x * scale.x, center.z * scale.z));
    if (outline.circle) {
        circle.m_p = placed;
        circle.m_radius = std::max(outline.radius, kMinExtent);
        return &circle;
    }
    box.SetAsBox(std::max(outline.halfSize.x, kMinExtent), std::max(outline.halfSize.y, kMinExtent), placed, angle);
    return &box;
}

// Turning such a body changes nothing about its shape, so its angle can stay 0 however its object
// turns. True for a body with no fixtures, which agrees with the value CreateBody starts from.
bool AllRoundAboutOrigin(const b2Body& body) {
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const b2Shape* shape = fixture->GetShape();
        if (shape->GetType() != b2Shape::e_circle) return false;
        if (!(static_cast<const b2CircleShape*>(shape)->m_p == b2Vec2_zero)) return false;
    }
    return true;
}

// Slots are reused last-freed first, so that a repeated run builds the same world.
template <class Entry>
int TakeSlot(std::vector<Entry>& entries, std::vector<int>& freeSlots) {
    int slot;
    if (freeSlots.empty()) {
        slot = static_cast<int>(entries.size());
        // Growing may move all the entries, so a reference into the vector taken before this call
        // must not be used after it.
        entries.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    entries[static_cast<size_t>(slot)].used = true;
    return slot;
}

// Overwriting the entry drops the old owner's pointers and flags, so the next taker starts from
// defaults. A slot must be released once only, or two owners would be handed the same number.
template <class Entry>
void ReleaseSlot(std::vector<Entry>& entries, std::vector<int>& freeSlots, int slot) {
    entries[static_cast<size_t>(slot)] = Entry{};
    freeSlots.push_back(slot);
}

// Collects the fixtures whose broad-phase boxes meet a query box.
class FixtureQuery final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        // Returning true lets the query go on; false would end it at the first fixture.
        return true;
    }
    std::vector<b2Fixture*> found;
};

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, 0.0f)) {
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    world_.SetAllowSleeping(false);
    // Discrete collision, the game's rigid-body default: at 0.02 s steps nothing in the game is
    // fast enough to pass a wall (that takes some 25 units/s against half a unit), and the sweep
    // would cost a tenth of every step.
    world_.SetContinuousPhysics(false);
}

// Detached before the members are destroyed, so that Box2D cannot call back into a half-destroyed
// object.
PhysicsWorld::~PhysicsWorld() {
    world_.SetContactListener(nullptr);
    world_.SetContactFilter(nullptr);
}

// ---- the step ----

void PhysicsWorld::Step(float seconds) {
    if (!Unlocked("a step")) return;
    // The order matters: refreshing can send colliders back to the waiting list, and building
    // right after it gives them a fixture again before Box2D runs. Bodies are placed before the
    // solver so that it starts from where game code put them.
    RefreshColliders();
    BuildWaiting();
    PlaceBodies();
    SeparateCrowd();
    ParkCrowd();
    RestLoneBodies();
    world_.Step(seconds, kVelocityIterations, kPositionIterations);
    WriteBack();
    ++steps_;
}

// Runs game callbacks, so it belongs after Step, when the world is unlocked and callbacks may add
// or remove components. Enter and Stay are checked again at delivery, because a callback earlier
// in this loop may have ended the touch they report.
void PhysicsWorld::DispatchContacts() {
    for (const TriggerContacts::Event& event : triggers_.TakeStepEvents()) {
        if (event.kind == TriggerContacts::Kind::Enter && !triggers_.MarkEntered(event.key)) continue;
        if (event.kind == TriggerContacts::Kind::Stay && !triggers_.IsTouching(event.key)) continue;
        Deliver(event);
    }
}

void PhysicsWorld::RefreshColliders() {
    // A change of the layer rules has each built fixture filtered again once; otherwise only those
    // whose own object changed layer are.
    const bool refilter = filteredVersion_ != layers_.version();
    filteredVersion_ = layers_.version();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const int slot = static_cast<int>(i);
        ColliderEntry& entry = colliders_[i];
        Collider* collider = entry.collider.get();
        // Free and waiting slots have no fixture and are passed over; a waiting collider reads its
        // current state when it is built.
        if (!entry.fixture || !collider) continue;
        GameObject& object = collider->gameObject();
        // A collider below its body's object moves with it, so its own version covers both.
        const bool moved = object.transformVersion() != entry.frameVersion;
        if (moved && entry.parent.get() != object.parent()) {
            entry.parent = object.parent();
            // A new parent may put the collider under another rigid body. A static body's entry
            // has no rigid body, so moving from one static parent to another compares null with
            // null and keeps the fixture.
            if (collider->attachedRigidbody() != bodies_[static_cast<size_t>(entry.body)].rigidbody.get()) {
                UnbuildCollider(slot);
                Wait(slot);
                continue;
            }
        }
        if (refilter || object.layer() != entry.layer) {
            entry.layer = object.layer();
            // Has Box2D ask ShouldCollide again for the pairs of this fixture; without it,
            // existing contacts would keep the old layer's answer.
            entry.fixture->Refilter();
        }
        // TakeFrame stands first so that the new scale and offset are stored before Reshape reads
        // them, also when the outline is dirty as well.
        if ((moved && TakeFrame(entry, object)) || entry.outlineDirty) Reshape(slot);
    }
}

// Stores the collider's scale and its pose within the body, and tells whether they differ from
// those its shape was built with. A collider on the body's own object has no offset or angle, so
// moving that object does not reshape it. Needs entry.body and entry.onBodyObject set.
bool PhysicsWorld::TakeFrame(ColliderEntry& entry, const GameObject& object) {
    entry.frameVersion = object.transformVersion();
    const glm::vec3 scale = object.lossyScale();
    b2Vec2 offset(0.0f, 0.0f);
    float angle = 0.0f;
    if (!entry.onBodyObject) {
        // Below the body's object: the collider's pose relative to it, in the body's frame.
        const GameObject& bodyObject = *bodies_[static_cast<size_t>(entry.body)].object.get();
        const float bodyAngle = BodyAngle(bodyObject.rotation());
        // The inverse rotation brings the world difference into the body's frame. With the body at
        // (10, 0) turned by 90 degrees and the collider at (10, 3), the difference (0, 3) becomes
        // the offset (3, 0).
        offset = b2MulT(b2Rot(bodyAngle), Planar(object.position()) - Planar(bodyObject.position()));
        angle = BodyAngle(object.rotation()) - bodyAngle;
    }
    const bool changed = scale != entry.scale || offset != entry.offset || angle != entry.angle;
    entry.scale = scale;
    entry.offset = offset;
    entry.angle = angle;
    return changed;
}

void PhysicsWorld::Reshape(int slot) {
    ColliderEntry& entry = colliders_[static_cast<size_t>(slot)];
    entry.outlineDirty = false;
    b2PolygonShape box;
    b2CircleShape circle;
    const b2Shape* shape = ShapeFor(*entry.collider.get(), entry.scale, entry.offset, entry.angle, box, circle);
    b2Shape* built = entry.fixture->GetShape();
    // A fixture cannot change its shape type, so a box turned circle, or the reverse, needs a new
    // fixture. When this is reached from Step, BuildWaiting makes it within the same step.
    if (built->GetType() != shape->GetType()) {
        UnbuildCollider(slot);
        Wait(slot);
        return;
    }
    // Changed in place, so that the collider's touches go on.
    if (shape == &circle) {
        *static_cast<b2CircleShape*>(built) = circle;
    } else {
        *static_cast<b2PolygonShape*>(built) = box;
    }
    BodyEntry& body = bodies_[static_cast<size_t>(entry.body)];
    body.body->SetTransform(body.body->GetPosition(), body.body->GetAngle());  // refreshes the broad-phase box
    // Mass follows from the shape's area, so a new size needs a new mass, and a moved centre may
    // change whether the body counts as round.
    if (body.dynamic) ApplyMass(body);
    ShapesChanged(body);
    StaticsChanged(body);
}

// Handles two cases: an object moved by code takes its body along, and a kinematic body pushed by
// contacts goes back to its place. A dynamic body whose object was left alone stays where the
// solver put it.
void PhysicsWorld::PlaceBodies() {
    for (BodyEntry& entry : bodies_) {
        GameObject* object = entry.object.get();
        if (!entry.body || !object) continue;
        bool moved = false;
        if (object->transformVersion() != entry.syncedVersion) {
            entry.syncedVersion = object->transformVersion();
            const glm::vec3 position = object->position();
            const glm::quat rotation = object->rotation();
            // The version may change without a new position or rotation, for instance when only
            // the scale does; such a body is not placed again.
            moved = position != entry.syncedPosition || rotation != entry.syncedRotation;
            if (moved) Place(entry, position, rotation);
        }
        if (!moved && entry.kinematic && entry.body->GetPosition() != entry.placed) {
            // Contacts pushed it during the last step; a kinematic body stays where it was put.
            entry.body->SetTransform(entry.placed, entry.placedAngle);
        }
        // Contacts can leave a velocity on it, which would make it drift during the coming step.
        if (entry.kinematic) entry.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
}

void PhysicsWorld::WriteBack() {
    for (BodyEntry& entry : bodies_) {
        // Static and kinematic bodies follow their objects, never the other way round.
        if (!entry.body || !entry.dynamic || entry.kinematic) continue;
        const b2Vec2 position = entry.body->GetPosition();
        entry.stepEnd = position;
        GameObject* object = entry.object.get();
        if (position == entry.placed || !object) continue;
        // Box2D knows no height, so the last synced one is kept: a body at (3, 4) whose object is
        // at height 1.5 puts it at (3, 1.5, 4).
        object->SetPosition(glm::vec3(position.x, entry.syncedPosition.y, position.y));
        entry.placed = position;
        // Read back, so that rounding through a parent's transform does not look like a move by code.
        entry.syncedPosition = object->position();
        entry.syncedVersion = object->transformVersion();
    }
}

void PhysicsWorld::Place(BodyEntry& entry, glm::vec3 position, glm::quat rotation) {
    // Must come before syncedRotation is overwritten below. A round body keeps angle 0, but its
    // rotation is still recorded, so that ShapesChanged can work out the angle if it later stops
    // being round.
    if (rotation != entry.syncedRotation && !entry.round) entry.placedAngle = BodyAngle(rotation);
    entry.syncedPosition = position;
    entry.syncedRotation = rotation;
    entry.placed = Planar(position);
    entry.body->SetTransform(entry.placed, entry.placedAngle);
    StaticMoved(entry);
}

// To be called after a body gains, loses or changes a shape. A body that stops being round takes
// up the angle of its object, since offsets from TakeFrame are relative to that; one that becomes
// round goes back to 0. The position is left alone.
void PhysicsWorld::ShapesChanged(BodyEntry& entry) {
    const bool round = AllRoundAboutOrigin(*entry.body);
    if (round == entry.round) return;
    entry.round = round;
    entry.placedAngle = round ? 0.0f : BodyAngle(entry.syncedRotation);
    entry.body->SetTransform(entry.body->GetPosition(), entry.placedAngle);
}

// ---- building ----

void PhysicsWorld::BuildWaiting() {
    // The list is moved out first, so that anything queued during the building goes to an empty
    // list and does not disturb the loop.
    const std::vector<int> bodies = std::move(waitingBodies_);
    waitingBodies_.clear();
    for (int slot : bodies) {
        const BodyEntry& entry = bodies_[static_cast<size_t>(slot)];
        // A slot may have been freed, taken again or already built since it was queued, so its
        // present state decides. A slot listed twice is built once, as the second visit finds its
        // body.
        if (entry.used && entry.dynamic && !entry.body) CreateRigidBody(slot);
    }
    const std::vector<int> colliders = std::move(waitingColliders_);
    waitingColliders_.clear();
    for (int slot : colliders) {
        if (colliders_[static_cast<size_t>(slot)].waiting) BuildCollider(slot);
    }
}

void PhysicsWorld::CreateBody(BodyEntry& entry, const GameObject& object, b2BodyDef& def) {
    // Recording the object's state as synced keeps PlaceBodies from taking the newly made body for
    // one that code has moved.
    entry.syncedVersion = object.transformVersion();
    entry.syncedPosition = object.position();
    entry.syncedRotation = object.rotation();
    entry.placed = Planar(entry.syncedPosition);
    entry.stepEnd = entry.placed;
    entry.round = true;  // no shapes yet
    entry.placedAngle = 0.0f;
    def.position = entry.placed;
    def.angle = entry.placedAngle;
    entry.body = world_.CreateBody(&def);
}

void PhysicsWorld::CreateRigidBody(int slot) {
    BodyEntry& entry = bodies_[static_cast<size_t>(slot)];
    const Rigidbody* rigidbody = entry.rigidbody.get();
    if (!rigidbody) return;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Contacts cannot turn the body; its angle comes from the object's rotation alone.
    def.fixedRotation = true;
    def.allowSleep = false;
    // A velocity set before the body existed was kept in the component and takes effect here. A
    // kinematic body starts at rest.
    if (!entry.kinematic) def.linearVelocity = b2Vec2(rigidbody->velocity_.x, rigidbody->velocity_.z);
    CreateBody(entry, rigidbody->gameObject(), def);
    ApplyMass(entry);
}

// Finds the body the collider belongs to, making it if needed, and attaches the fixture. The flag
// is cleared even when the collider is gone, so a second listing of the slot is skipped.
void PhysicsWorld::BuildCollider(int slot) {
    Collider* collider = colliders_[static_cast<size_t>(slot)].collider.get();
    colliders_[static_cast<size_t>(slot)].waiting = false;
    if (!collider) return;
    GameObject& object = collider->gameObject();

    int bodySlot;
    if (Rigidbody* rigidbody = collider->attachedRigidbody(); rigidbody && rigidbody->worldSlot_ >= 0) {
        bodySlot = rigidbody->worldSlot_;
        if (!bodies_[static_cast<size_t>(bodySlot)].body) CreateRigidBody(bodySlot);
    } else {
        // A collider without a registered rigid body gets a static body to itself, which is why
        // UnbuildCollider may destroy that whole body along with it.
        bodySlot = NewBody();
        BodyEntry& body = bodies_[static_cast<size_t>(bodySlot)];
        body.object = &object;
        b2BodyDef def;  // static
        CreateBody(body, object, def);
    }
    // Taken only now, because NewBody above may have moved the entries.
    BodyEntry& body = bodies_[static_cast<size_t>(bodySlot)];
    ColliderEntry& entry = colliders_[static_cast<size_t>(slot)];
    entry.body = bodySlot;
    entry.parent = object.parent();
    entry.layer = object.layer();
    entry.onBodyObject = body.object.get() == &object;
    entry.outlineDirty = false;
    // Needs the body and onBodyObject set above, and must run before ShapeFor, which uses the
    // scale, offset and angle it stores.
    TakeFrame(entry, object);

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    def.shape = ShapeFor(*collider, entry.scale, entry.offset, entry.angle, box, circle);
    // With density 1 the mass equals the area: a circle of radius 0.5 weighs about 0.785, and one
    // of radius 1 four times as much.
    def.density = 1.0f;
    def.friction = 0.0f;  // bodies slide along walls and each other
    def.isSensor = collider->isTrigger();
    // The contact callbacks and queries find the collider's entry through this number, so the slot
    // must not be released while the fixture exists.
    def.userData.pointer = static_cast<uintptr_t>(slot);
    entry.fixture = body.body->CreateFixture(&def);
    if (body.dynamic) ApplyMass(body);
    ShapesChanged(body);
    StaticsChanged(body);
}

// Takes the fixture out of Box2D but keeps the slot, so a caller that wants the collider back must
// call Wait. Does nothing for one that is not built.
void PhysicsWorld::UnbuildCollider(int slot) {
    ColliderEntry& entry = colliders_[static_cast<size_t>(slot)];
    if (!entry.fixture) return;
    // Ended first, so that the end Box2D reports as the shape goes is not counted twice.
    triggers_.EndAllOf(entry.index);
    BodyEntry& body = bodies_[static_cast<size_t>(entry.body)];
    if (body.dynamic) {
        // Box2D calls EndContact from here for the touches in progress, and that reads this entry,
        // so its fields are reset only afterwards.
        body.body->DestroyFixture(entry.fixture);
        ApplyMass(body);
        ShapesChanged(body);
    } else {
        StaticsChanged(body);
        world_.DestroyBody(body.body);
        FreeBody(entry.body);
    }
    entry.fixture = nullptr;
    entry.body = -1;
}

void PhysicsWorld::ApplyMass(BodyEntry& entry) {
    // Works the mass out from the fixtures again before scaling, so that repeated calls do not
    // multiply it: 0.785 becomes 7850 for a kinematic body each time, not 7850 and then 78.5
    // million.
    entry.body->ResetMassData();
    if (!entry.kinematic) return;
    b2MassData mass;
    entry.body->GetMassData(&mass);
    mass.mass *= kKinematicMassScale;
    mass.I = 0.0f;
    entry.body->SetMassData(&mass);
}

// ---- component hooks ----

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
    // A slot of 0 or more means the component is already registered, so adding it twice does
    // nothing. The Box2D body itself is made by the next BuildWaiting.
    if (rigidbody.worldSlot_ >= 0 || !Unlocked("adding a rigid body")) return;
    const int slot = NewBody();
    BodyEntry& entry = bodies_[static_cast<size_t>(slot)];
    entry.dynamic = true;
    entry.kinematic = rigidbody.kinematic_;
    entry.object = &rigidbody.gameObject();
    entry.rigidbody = &rigidbody;
    rigidbody.worldSlot_ = slot;
    waitingBodies_.push_back(slot);
    // Colliders below that already sit on another body (static, or an ancestor's) move onto this one.
    for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>()) {
        const int colliderSlot = collider->worldSlot_;
        // Colliders without a fixture need no move: BuildCollider looks up their rigid body when
        // their turn comes.
        if (colliderSlot < 0 || !colliders_[static_cast<size_t>(colliderSlot)].fixture) continue;
        const BodyEntry& now = bodies_[static_cast<size_t>(colliders_[static_cast<size_t>(colliderSlot)].body)];
        if (now.rigidbody.get() != collider->attachedRigidbody()) {
            UnbuildCollider(colliderSlot);
            Wait(colliderSlot);
        }
    }
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    const int slot = rigidbody.worldSlot_;
    if (slot < 0 || !Unlocked("removing a rigid body")) return;
    // Cleared first, so that a collider built later does not find its way to the freed slot, even
    // if it still names this component as its rigid body.
    rigidbody.worldSlot_ = -1;
    BodyEntry& entry = bodies_[static_cast<size_t>(slot)];
    if (entry.body) {
        if (!entry.kinematic) {
            const b2Vec2 velocity = entry.body->GetLinearVelocity();
            // Kept in the component, so that adding it again carries on at the same speed. Box2D's
            // y goes to z, and the vertical part was never Box2D's to change.
            rigidbody.velocity_.x = velocity.x;
            rigidbody.velocity_.z = velocity.y;
        }
        // Its colliders are built again on whatever body they belong to now, if they stay live.
        std::vector<int> attached;
        // The slots are gathered before anything is destroyed, as UnbuildCollider removes fixtures
        // from the very list being walked.
        for (b2Fixture* fixture = entry.body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            attached.push_back(static_cast<int>(fixture->GetUserData().pointer));
        }
        for (int colliderSlot : attached) {
            UnbuildCollider(colliderSlot);
            Wait(colliderSlot);
        }
        world_.DestroyBody(entry.body);
    }
    FreeBody(slot);
}

// Ground-plane velocity comes from the body once there is one, and height velocity from the
// component. The component must be registered, since its slot is used as an index unchecked.
glm::vec3 PhysicsWorld::BodyVelocity(const Rigidbody& rigidbody) const {
    const BodyEntry& entry = bodies_[static_cast<size_t>(rigidbody.worldSlot_)];
    if (!entry.body) return rigidbody.velocity_;
    const b2Vec2 velocity = entry.body->GetLinearVelocity();
    return {velocity.x, rigidbody.velocity_.y, velocity.y};
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rigidbody) {
    const BodyEntry& entry = bodies_[static_cast<size_t>(rigidbody.worldSlot_)];
    // Without a body there is nothing to do here: CreateRigidBody reads the component's velocity
    // when it makes one.
    if (entry.body) entry.body->SetLinearVelocity(b2Vec2(rigidbody.velocity_.x, rigidbody.velocity_.z));
}

void PhysicsWorld::KinematicChanged(Rigidbody& rigidbody) {
    BodyEntry& entry = bodies_[static_cast<size_t>(rigidbody.worldSlot_)];
    // Stored before the check for a body, so that one still waiting is built with the new setting.
    entry.kinematic = rigidbody.kinematic_;
    if (!entry.body || !Unlocked("switching a body to or from kinematic")) return;
    // Starts at rest where it was last put, whichever way it switched.
    entry.body->SetTransform(entry.placed, entry.placedAngle);
    entry.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    ApplyMass(entry);
}

// Only takes a slot and queues it, touching nothing in Box2D, hence no check of the lock.
void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.worldSlot_ >= 0) return;
    const int slot = NewCollider();
    ColliderEntry& entry = colliders_[static_cast<size_t>(slot)];
    entry.collider = &collider;
    // Trigger touches are keyed by this index and not by the slot, because a freed slot passes to
    // another collider.
    entry.index = collider.creationIndex();
    collider.worldSlot_ = slot;
    Wait(slot);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    const int slot = collider.worldSlot_;
    if (slot < 0 || !Unlocked("removing a collider")) return;
    // The fixture goes before the slot, since releasing the slot wipes the entry that leads to the
    // fixture.
    UnbuildCollider(slot);
    FreeCollider(slot);
    collider.worldSlot_ = -1;
}

void PhysicsWorld::ColliderDestroyed(Collider& collider) {
    // Taken even when the scene is unloading, so that the pending exits are removed from the
    // record and then dropped.
    const std::vector<TriggerContacts::Event> exits = triggers_.TakeExitsOf(collider.creationIndex());
    // A scene being torn down hears nothing more, and nobody hears of it going.
    if (collider.gameObject().scene().unloading()) return;
    for (const TriggerContacts::Event& exit : exits) Deliver(exit);
}

void PhysicsWorld::ColliderOutlineChanged(Collider& collider) {
    // Only marked here; RefreshColliders reshapes at the next step, so several changes between
    // steps cost one reshape.
    colliders_[static_cast<size_t>(collider.worldSlot_)].outlineDirty = true;
}

// For settings fixed when the fixture is made. A collider not built yet needs nothing, as it reads
// them when it is.
void PhysicsWorld::RebuildCollider(Collider& collider) {
    const int slot = collider.worldSlot_;
    if (!colliders_[static_cast<size_t>(slot)].fixture || !Unlocked("rebuilding a collider")) return;
    UnbuildCollider(slot);
    Wait(slot);
}

// ---- Box2D callbacks ----

uint64_t PhysicsWorld::IndexOf(b2Fixture& fixture) const {
    return colliders_[static_cast<size_t>(fixture.GetUserData().pointer)].index;
}

TriggerContacts::Side PhysicsWorld::SideOf(b2Fixture& fixture) const {
    const ColliderEntry& entry = colliders_[static_cast<size_t>(fixture.GetUserData().pointer)];
    const BodyEntry& body = bodies_[static_cast<size_t>(entry.body)];
    // The body's object is given for rigid bodies only, so a static collider's touches go to its
    // own object alone.
    return {entry.index, entry.collider, body.dynamic ? body.object : Ref<GameObject>()};
}

// Called while the world is locked, so the touch is only recorded here; game code hears of it from
// DispatchContacts. Contacts between two solid shapes are not recorded.
void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture& a = *contact->GetFixtureA();
    b2Fixture& b = *contact->GetFixtureB();
    if (a.IsSensor() || b.IsSensor()) triggers_.Begin(SideOf(a), SideOf(b));
}

// Box2D calls this during a step, and also outside one when a touching fixture is destroyed.
void PhysicsWorld::EndContact(b2Contact* contact) {
    b2Fixture& a = *contact->GetFixtureA();
    b2Fixture& b = *contact->GetFixtureB();
    if (a.IsSensor() || b.IsSensor()) triggers_.End(IndexOf(a), IndexOf(b));
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const ColliderEntry& a = colliders_[static_cast<size_t>(fixtureA->GetUserData().pointer)];
    const ColliderEntry& b = colliders_[static_cast<size_t>(fixtureB->GetUserData().pointer)];
    // Both must be crowd members on one layer; a crowd member still meets walls, other bodies and
    // members of other layers by the layer rules.
    if (a.layer == b.layer && bodies_[static_cast<size_t>(a.body)].crowd &&
        bodies_[static_cast<size_t>(b.body)].crowd) {
        return false;  // the crowd pass keeps these apart
    }
    return layers_.Collides(a.layer, b.layer);
}

// ---- trigger events ----

void PhysicsWorld::Deliver(const TriggerContacts::Event& event) {
    const TriggerContacts::Side* sides[2] = {&event.first, &event.second};
    for (int i = 0; i < 2; ++i) {
        Collider* self = sides[i]->collider.get();
        Collider* other = sides[1 - i]->collider.get();
        if (!self || !other) return;
        GameObject& own = self->gameObject();
        Notify(own, event.kind, *other);
        // The body's object hears its compound colliders' touches too.
        GameObject* body = sides[i]->body.get();
        if (body && body != &own) Notify(*body, event.kind, *other);
    }
}

// Walks the components by index and reads the count anew each time, as a callback may change the
// list. The references turn null if a callback destroys the receiver or the other collider, which
// ends the walk.
void PhysicsWorld::Notify(GameObject& receiver, TriggerContacts::Kind kind, Collider& other) {
    const Ref<GameObject> receiverRef(&receiver);
    const Ref<Collider> otherRef(&other);
    // Callbacks may switch things off or add components; each call is checked afresh.
    for (int i = 0;; ++i) {
        GameObject* object = receiverRef.get();
        Collider* touched = otherRef.get();
        if (!object || !touched || i >= object->componentCount()) return;
        auto* behaviour = dynamic_cast<Behaviour*>(object->GetComponentAt(i));
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        switch (kind) {
            case TriggerContacts::Kind::Enter:
                behaviour->OnTriggerEnter(*touched);
                break;
            case TriggerContacts::Kind::Stay:
                behaviour->OnTriggerStay(*touched);
                break;
            case TriggerContacts::Kind::Exit:
                behaviour->OnTriggerExit(*touched);
                break;
        }
    }
}

// ---- queries and layers ----

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { layers_.SetIgnore(a, b, ignore); }

// Gathers candidates by bounding box, then tests each shape exactly against the circle. Waiting
// colliders are built first, so that ones added since the last step are found too. Returns nothing
// if called while the world steps.
std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask) {
    std::vector<Collider*> found;
    if (!Unlocked("an overlap query")) return found;
    BuildWaiting();
    PlaceBodies();  // bodies moved by code since the last step
    b2CircleShape probe;
    // A negative radius counts as 0, which asks about the point itself.
    probe.m_radius = std::max(radius, 0.0f);
    const b2Transform at(Planar(center), b2Rot(0.0f));
    b2AABB box;
    box.lowerBound = at.p - b2Vec2(probe.m_radius, probe.m_radius);
    box.upperBound = at.p + b2Vec2(probe.m_radius, probe.m_radius);
    FixtureQuery query;
    world_.QueryAABB(&query, box);
    for (b2Fixture* fixture : query.found) {
        const ColliderEntry& entry = colliders_[static_cast<size_t>(fixture->GetUserData().pointer)];
        // The shift binds before the and: a mask of 4 shifted by layer 2 gives 1 and keeps the
        // collider, while layer 1 gives 2, whose lowest bit is 0, and skips it.
        if ((layerMask >> entry.layer & 1u) == 0) continue;
        if (!b2TestOverlap(&probe, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform())) continue;
        if (Collider* collider = entry.collider.get()) found.push_back(collider);
    }
    // Parked crowd members are not in the broad phase.
    for (const BodyEntry& body : bodies_) {
        if (!body.parked) continue;
        for (b2Fixture* fixture = body.body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            const ColliderEntry& entry = colliders_[static_cast<size_t>(fixture->GetUserData().pointer)];
            if ((layerMask >> entry.layer & 1u) == 0) continue;
            if (!b2TestOverlap(&probe, 0, fixture->GetShape(), 0, at, body.body->GetTransform())) continue;
            if (Collider* collider = entry.collider.get()) found.push_back(collider);
        }
    }
    // The broad phase reports fixtures in an order that depends on its tree, and parked ones were
    // appended after them; sorting makes the result independent of both.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->creationIndex() < b->creationIndex(); });
    return found;
}

// ---- bookkeeping ----

bool PhysicsWorld::Unlocked(const char* what) const {
    // Box2D is locked while it steps and runs its callbacks, and its bodies and fixtures must not
    // be created or destroyed then. Callers give up when this returns false.
    if (!world_.IsLocked()) return true;
    HOLDOUT_MISUSE("physics: {} was refused while the world steps", what);
    return false;
}

int PhysicsWorld::NewBody() { return TakeSlot(bodies_, freeBodies_); }

void PhysicsWorld::FreeBody(int slot) { ReleaseSlot(bodies_, freeBodies_, slot); }

int PhysicsWorld::NewCollider() { return TakeSlot(colliders_, freeColliders_); }

void PhysicsWorld::FreeCollider(int slot) { ReleaseSlot(colliders_, freeColliders_, slot); }

void PhysicsWorld::Wait(int colliderSlot) {
    ColliderEntry& entry = colliders_[static_cast<size_t>(colliderSlot)];
    // The flag keeps a slot from being queued twice; BuildCollider clears it, after which the slot
    // may wait again.
    if (entry.waiting) return;
    entry.waiting = true;
    waitingColliders_.push_back(colliderSlot);
}
