#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/BoxGrid.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/Crowd.h"
#include "platform/physics/TriggerContacts.h"

class Collider;
class GameObject;
class Rigidbody;

/// The physics of one engine: Box2D in the ground plane, world (x, z) as Box2D (x, y); height
/// stays on the transforms. Rigidbody and Collider components register themselves as they go
/// live and idle; Box2D bodies and shapes are made lazily, before the next step or query.
/// Box2D is never touched while it steps, and no game code runs then.
class PhysicsWorld final : private b2ContactListener, private b2ContactFilter {
public:
    // Game code moves bodies by writing their poses and stills them every step, and Box2D's
    // position pass is what pushes overlapping bodies apart; more velocity passes than this
    // changed nothing a player can see and cost dearly in a crowd.
    static constexpr int kVelocityIterations = 2;
    static constexpr int kPositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step of `seconds`: builds what was added, takes the poses, layers and sizes that
    /// code changed, steps Box2D, then writes the moved bodies' x and z back to their objects.
    /// Trigger touches are collected meanwhile. O(bodies + colliders + overlapping crowd pairs)
    /// besides Box2D itself.
    /// Free round bodies of one layer are kept apart by our own crowd pass instead of Box2D,
    /// before Box2D steps, so that walls have the last word; those with nothing else near are
    /// left out of Box2D's step altogether.
    void Step(float seconds);
    /// Sends the trigger events of the last step: exits owed, then first touches and continued
    /// touches, each in creation order of the colliders. A collider that left the world since
    /// its last touch gets its exit here, or as it is destroyed if that comes first; a scene
    /// being unloaded sends no exits.
    void DispatchContacts();

    /// Layers `a` and `b` pass through each other (or touch again); takes effect at the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const { return layers_.Ignores(a, b); }

    /// Colliders (solid and trigger) whose shape meets the circle of `radius` around `center` in
    /// the ground plane and whose object's layer is in `layerMask`, in creation order. Sees the
    /// bodies where the last step left them, plus every object moved by code since.
    /// The pointers are valid for the current call only.
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask);

    /// Box2D bodies in the world (static ones included), for tests and diagnostics.
    int bodyCount() const { return world_.GetBodyCount(); }
    /// Trigger touches in progress, for tests and diagnostics.
    size_t triggerTouchCount() const { return triggers_.touchCount(); }

private:
    friend class Collider;
    friend class Rigidbody;

    // A Box2D body: one per live Rigidbody, or one per static collider.
    struct BodyEntry {
        bool used = false;
        bool dynamic = false;
        bool kinematic = false;
        b2Body* body = nullptr;    // owned by world_; null until built
        Ref<GameObject> object;    // whose pose the body takes
        Ref<Rigidbody> rigidbody;  // set for dynamic bodies
        // The object's pose when the body last matched it, and where the body was put then.
        uint64_t syncedVersion = 0;  // the object's transform version then
        glm::vec3 syncedPosition{0.0f};
        glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
        b2Vec2 placed{0.0f, 0.0f};
        float placedAngle = 0.0f;
        // Every shape a circle about the body's origin: turning it changes nothing in the plane,
        // so it stays at angle 0 and Box2D's solver never works out its sines and cosines.
        bool round = true;
        // A free solid circle on a layer that meets itself: kept apart from the others of its
        // layer by crowd_ rather than by Box2D contacts, and out of static walls by the crowd
        // pass too; left to Box2D against everything else.
        bool crowd = false;
        // A crowd member with nothing but walls near: out of Box2D's broad phase, where its moves
        // would cost far more than everything else it does, until something comes near.
        bool parked = false;
        // Where the last step left it, and how far the crowd pass moved it then, walls allowing.
        b2Vec2 stepEnd{0.0f, 0.0f};
        b2Vec2 crowdShift{0.0f, 0.0f};
        // A static solid is gridded for the crowd's wall look-ups once it has stood still since
        // this step; until then it is looked at where it stands, step by step.
        uint64_t settledFrom = 0;
        bool gridded = false;
    };

    // A registered collider and the shape built for it.
    struct ColliderEntry {
        bool used = false;
        bool waiting = false;       // listed in waitingColliders_
        bool outlineDirty = false;  // size, radius or center changed
        bool onBodyObject = true;   // on the body's own object, not a descendant
        uint64_t index = 0;         // the collider's creation index
        Ref<Collider> collider;
        b2Fixture* fixture = nullptr;  // owned by its body; null until built
        int body = -1;
        int layer = 0;
        Ref<GameObject> parent;     // the object's parent when built, to notice a move in the hierarchy
        uint64_t frameVersion = 0;  // the object's transform version when its frame was taken
        glm::vec3 scale{1.0f};      // the object's world scale when built
        b2Vec2 offset{0.0f, 0.0f};  // pose in the body, for a collider below the body's object
        float angle = 0.0f;
    };

    // Component hooks.
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    glm::vec3 BodyVelocity(const Rigidbody& rigidbody) const;
    void SetBodyVelocity(Rigidbody& rigidbody);
    void KinematicChanged(Rigidbody& rigidbody);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderDestroyed(Collider& collider);
    void ColliderOutlineChanged(Collider& collider);
    void RebuildCollider(Collider& collider);

    // Box2D callbacks, during the step.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    bool Unlocked(const char* what) const;
    int NewBody();
    void FreeBody(int slot);
    int NewCollider();
    void FreeCollider(int slot);
    void Wait(int colliderSlot);
    void CreateBody(BodyEntry& entry, const GameObject& object, b2BodyDef& def);
    bool TakeFrame(ColliderEntry& entry, const GameObject& object);

    void BuildWaiting();
    void CreateRigidBody(int slot);
    void BuildCollider(int slot);
    void UnbuildCollider(int slot);
    void RefreshColliders();
    void Reshape(int slot);
    void PlaceBodies();
    // The crowd pass, parking and rest (PhysicsWorldCrowd.cpp).
    void SeparateCrowd();
    // Grids the settled static solids' boxes again, after a static shape came, went, changed
    // or settled, or a gridded one moved; the others are looked at step by step.
    void GridSolids();
    void PlaceMovingSolids();
    void StaticsChanged(const BodyEntry& entry);
    void StaticMoved(BodyEntry& entry);
    void RestLoneBodies();
    void UpdateContacts();
    void ParkCrowd();
    bool AnythingNear(const BodyEntry& entry, const Crowd::Member& member);
    // A static solid that meets `layer`: a wall the crowd pass keeps members of that layer out of.
    bool IsCrowdSolid(b2Fixture& fixture, int layer) const;
    void SolidsNear(b2Vec2 at, const Crowd::Member& member, std::vector<b2Fixture*>& solids);
    bool TouchesBeyondSolids(const BodyEntry& member) const;
    void Unpark(BodyEntry& entry);
    bool IsCrowd(const BodyEntry& entry) const;
    void WriteBack();
    void Place(BodyEntry& entry, glm::vec3 position, glm::quat rotation);
    void ShapesChanged(BodyEntry& entry);
    void ApplyMass(BodyEntry& entry);
    TriggerContacts::Side SideOf(b2Fixture& fixture) const;
    uint64_t IndexOf(b2Fixture& fixture) const;
    void Deliver(const TriggerContacts::Event& event);
    static void Notify(GameObject& receiver, TriggerContacts::Kind kind, Collider& other);

    b2World world_;
    std::vector<BodyEntry> bodies_;
    std::vector<int> freeBodies_;
    std::vector<int> waitingBodies_;
    std::vector<ColliderEntry> colliders_;
    std::vector<int> freeColliders_;
    std::vector<int> waitingColliders_;
    TriggerContacts triggers_;
    Crowd crowd_;
    std::vector<int> crowdBodies_;    // body slot of each crowd_ member
    std::vector<b2Fixture*> solids_;  // the walls near one crowd member, reused
    // The static solids (collider slots) as gridded when the statics were last changed; walls
    // hardly ever move, so the crowd's wall look-ups read this rather than Box2D's tree.
    // Cells of a unit, marked within 1.5 of a wall: a member of radius up to 0.7 far from every
    // wall learns so from one cell.
    static constexpr float kSolidCellSize = 1.0f;
    static constexpr float kSolidReach = 1.5f;
    // A static solid moved by code (a walking hostage) stays out of the grid until it has stood
    // still this long, so that it is not gridded again every step.
    static constexpr uint64_t kSettleSteps = 50;
    std::vector<int> solidColliders_;  // collider slot of each gridded box, in slot order
    BoxGrid solidGrid_;
    std::vector<int> movingSolids_;          // collider slots of the static solids not gridded, in slot order
    std::vector<BoxGrid::Box> movingBoxes_;  // and where they stand this step
    uint64_t nextSettle_ = 0;                // the first step one of them counts as settled
    std::vector<uint32_t> nearSolids_;       // one member's look-up, reused
    std::vector<int> nearColliders_;         // and the collider slots it found
    uint64_t staticsVersion_ = 0;            // grows with every change that calls for gridding again
    uint64_t solidsVersion_ = ~uint64_t{0};  // staticsVersion_ when the solids were gridded
    uint64_t steps_ = 0;
    CollisionMatrix layers_;
    uint32_t filteredVersion_ = 0;  // layers_ version the fixtures were filtered with
};
