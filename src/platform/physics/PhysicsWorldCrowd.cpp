// The bridge between Box2D and the crowd pass: which bodies form the crowd, the pass itself with
// walls having the last word, the parking of members with nothing else near, and the rest of
// lone bodies, which needs the same contacts brought up to date.
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <algorithm>

namespace {

// The distance between the middle of `body`'s circle and a solid, with the way out of the solid.
struct Apart {
    float distance = 0.0f;
    b2Vec2 out{0.0f, 0.0f};  // zero when the middle is inside the solid
};

Apart Between(const b2Body& body, const b2Fixture& own, const b2Fixture& solid) {
    b2DistanceInput input;
    input.proxyA.Set(own.GetShape(), 0);
    input.proxyB.Set(solid.GetShape(), 0);
    input.transformA = body.GetTransform();
    input.transformB = solid.GetBody()->GetTransform();
    input.useRadii = false;  // between the circle's middle and the solid, so that overlaps have a way out
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    Apart apart{output.distance, output.pointA - output.pointB};
    if (apart.out.Normalize() < b2_epsilon) apart.out.SetZero();
    return apart;
}

// The part of a crowd push `shift` that would drive the body into a solid near it, beyond the gap
// between them, is dropped: the solid takes it, and the body slides along. Measured where the
// body stands now, as code may have moved it since the last step.
b2Vec2 AlongSolids(const b2Body& body, b2Vec2 shift, const std::vector<b2Fixture*>& solids) {
    const b2Fixture& own = *body.GetFixtureList();
    for (const b2Fixture* solid : solids) {
        const Apart apart = Between(body, own, *solid);
        if (apart.out == b2Vec2_zero) continue;  // its middle is in the solid already
        const float gap = std::max(apart.distance - own.GetShape()->m_radius - solid->GetShape()->m_radius, 0.0f);
        const float into = -b2Dot(shift, apart.out) - gap;
        if (into > 0.0f) shift += into * apart.out;
    }
    return shift;
}

// How far the body's circle must go to stand clear of the solids it overlaps: straight out of
// each, through the nearest face when its middle is inside, the pushes added (two walls meeting
// at a corner push it out of both).
b2Vec2 OutOfSolids(b2Body& body, const std::vector<b2Fixture*>& solids) {
    const auto& own = *static_cast<const b2CircleShape*>(body.GetFixtureList()->GetShape());
    b2Vec2 out(0.0f, 0.0f);
    for (b2Fixture* solid : solids) {
        const b2Transform& at = solid->GetBody()->GetTransform();
        b2Manifold manifold;
        if (solid->GetType() == b2Shape::e_polygon) {
            b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(solid->GetShape()), at, &own,
                                      body.GetTransform());
        } else if (solid->GetType() == b2Shape::e_circle) {
            b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(solid->GetShape()), at, &own,
                             body.GetTransform());
        } else {
            continue;
        }
        if (manifold.pointCount == 0) continue;
        b2WorldManifold world;
        world.Initialize(&manifold, at, solid->GetShape()->m_radius, body.GetTransform(), own.m_radius);
        if (world.separations[0] < 0.0f) out -= world.separations[0] * world.normal;  // normal: solid to body
    }
    return out;
}

// At most the distance between `at` and a solid's shape (its skin left out): how far the point
// lies beyond the farthest of a polygon's sides, or from a circle's middle. Zero for other shapes.
float DistanceAtLeast(b2Vec2 at, const b2Fixture& solid) {
    const b2Vec2 local = b2MulT(solid.GetBody()->GetTransform(), at);
    if (solid.GetType() == b2Shape::e_circle) {
        return (local - static_cast<const b2CircleShape*>(solid.GetShape())->m_p).Length();
    }
    if (solid.GetType() != b2Shape::e_polygon) return 0.0f;
    const auto& polygon = *static_cast<const b2PolygonShape*>(solid.GetShape());
    float beyond = 0.0f;
    for (int32 i = 0; i < polygon.m_count; ++i) {
        beyond = std::max(beyond, b2Dot(polygon.m_normals[i], local - polygon.m_vertices[i]));
    }
    return beyond;
}

// Leaves out the solids farther from the body's middle `at` than `reach` and their skins: a
// push no longer than the reach less the body's radius can neither be stopped by them nor leave
// the body in them. Most solids a member's box meets are such (a wall lying aslant has a wide
// box), and this costs a fraction of the exact distance.
void DropBeyondReach(b2Vec2 at, float reach, std::vector<b2Fixture*>& solids) {
    std::erase_if(solids, [&](const b2Fixture* solid) {
        return DistanceAtLeast(at, *solid) - solid->GetShape()->m_radius > reach;
    });
}

// The box of a circle of `radius` about `at`, the same as Box2D's for the circle, grown by `margin`.
b2AABB CircleBox(b2Vec2 at, float radius, float margin) {
    b2AABB box;
    box.lowerBound = b2Vec2(at.x - radius, at.y - radius) - b2Vec2(margin, margin);
    box.upperBound = b2Vec2(at.x + radius, at.y + radius) + b2Vec2(margin, margin);
    return box;
}

// Finds whether the broad phase holds a fixture near a box that passes a test.
template <class Test>
class FirstFixture final : public b2QueryCallback {
public:
    explicit FirstFixture(Test test) : test_(test) {}
    bool ReportFixture(b2Fixture* fixture) override {
        found = test_(*fixture);
        return !found;
    }
    bool found = false;

private:
    Test test_;
};

}  // namespace

bool PhysicsWorld::IsCrowd(const BodyEntry& entry) const {
    if (!entry.body || !entry.dynamic || entry.kinematic || !entry.round) return false;
    b2Fixture* fixture = entry.body->GetFixtureList();
    if (!fixture || fixture->GetNext() || fixture->IsSensor()) return false;
    const int layer = colliders_[static_cast<size_t>(fixture->GetUserData().pointer)].layer;
    return layers_.Collides(layer, layer);
}

void PhysicsWorld::SeparateCrowd() {
    crowd_.Clear();
    crowdBodies_.clear();
    for (size_t slot = 0; slot < bodies_.size(); ++slot) {
        BodyEntry& entry = bodies_[slot];
        const bool crowd = IsCrowd(entry);
        if (crowd != entry.crowd) {
            entry.crowd = crowd;
            entry.crowdShift = b2Vec2_zero;
            if (!crowd) Unpark(entry);
            // Its pairs with the crowd leave Box2D, or come back to it.
            for (b2Fixture* fixture = entry.body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
                fixture->Refilter();
            }
        }
        if (!crowd) continue;
        b2Fixture& fixture = *entry.body->GetFixtureList();
        // A parked member has no contacts to keep it from walls, but is more than Box2D's margin
        // from any: pushed by less than its radius from a point of its own way, its middle stays out.
        const float radius = fixture.GetShape()->m_radius;
        const b2Vec2 at = entry.body->GetPosition();
        const b2Vec2 moved = at - entry.stepEnd;
        crowd_.Add(Crowd::Member{
            .position = glm::vec2(at.x, at.y),
            .radius = radius,
            .inverseMass = 1.0f / entry.body->GetMass(),
            .layer = colliders_[static_cast<size_t>(fixture.GetUserData().pointer)].layer,
            .maxShift = radius,
            .ownMove = glm::vec2(moved.x, moved.y),
            .lastShift = glm::vec2(entry.crowdShift.x, entry.crowdShift.y),
        });
        crowdBodies_.push_back(static_cast<int>(slot));
    }
    crowd_.Separate();
    PlaceMovingSolids();
    // Walls have the last word: a push is stopped at them, and a member that walked into one
    // (or was put there) comes out of it, parked or not.
    for (size_t i = 0; i < crowdBodies_.size(); ++i) {
        BodyEntry& entry = bodies_[static_cast<size_t>(crowdBodies_[i])];
        b2Body& body = *entry.body;
        const b2Vec2 from = body.GetPosition();
        const Crowd::Member& member = crowd_.members()[i];
        const b2Vec2 push(member.position.x - from.x, member.position.y - from.y);
        SolidsNear(from, member, solids_);
        // Beyond rounding: pushes along walls only ever get shorter.
        constexpr float kRounding = 0.1f;
        DropBeyondReach(from, member.radius + push.Length() + kRounding, solids_);
        const b2Vec2 shift = AlongSolids(body, push, solids_);
        entry.crowdShift = shift;
        const b2Vec2 out = OutOfSolids(body, solids_);
        if (shift != b2Vec2_zero || out != b2Vec2_zero) body.SetTransform(from + shift + out, 0.0f);
    }
}

namespace {

// A static shape's box grown by Box2D's margin, as its broad phase holds it.
BoxGrid::Box SolidBox(b2Fixture& fixture) {
    b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, fixture.GetBody()->GetTransform(), 0);
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    box.lowerBound -= margin;
    box.upperBound += margin;
    return {glm::vec2(box.lowerBound.x, box.lowerBound.y), glm::vec2(box.upperBound.x, box.upperBound.y)};
}

bool IsStaticSolid(const b2Fixture& fixture) {
    return fixture.GetBody()->GetType() == b2_staticBody && !fixture.IsSensor();
}

}  // namespace

void PhysicsWorld::GridSolids() {
    solidsVersion_ = staticsVersion_;
    solidColliders_.clear();
    movingSolids_.clear();
    nextSettle_ = ~uint64_t{0};
    std::vector<BoxGrid::Box> boxes;
    for (size_t slot = 0; slot < colliders_.size(); ++slot) {
        b2Fixture* fixture = colliders_[slot].fixture;
        if (!fixture || !IsStaticSolid(*fixture)) continue;
        BodyEntry& body = bodies_[static_cast<size_t>(colliders_[slot].body)];
        body.gridded = body.settledFrom <= steps_;
        if (body.gridded) {
            boxes.push_back(SolidBox(*fixture));
            solidColliders_.push_back(static_cast<int>(slot));
        } else {
            movingSolids_.push_back(static_cast<int>(slot));
            nextSettle_ = std::min(nextSettle_, body.settledFrom);
        }
    }
    solidGrid_.Build(boxes, kSolidCellSize, kSolidReach);
}

void PhysicsWorld::PlaceMovingSolids() {
    const bool settled = !movingSolids_.empty() && steps_ >= nextSettle_;
    if (solidsVersion_ != staticsVersion_ || settled) GridSolids();
    movingBoxes_.clear();
    for (const int slot : movingSolids_)
        movingBoxes_.push_back(SolidBox(*colliders_[static_cast<size_t>(slot)].fixture));
}

// Static triggers (bullets among them) come, go and move every step, and are no walls.
void PhysicsWorld::StaticsChanged(const BodyEntry& entry) {
    if (entry.dynamic) return;
    for (const b2Fixture* fixture = entry.body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (!fixture->IsSensor()) {
            ++staticsVersion_;
            return;
        }
    }
}

void PhysicsWorld::StaticMoved(BodyEntry& entry) {
    if (entry.dynamic) return;
    entry.settledFrom = steps_ + kSettleSteps;
    if (entry.gridded) StaticsChanged(entry);
}

bool PhysicsWorld::IsCrowdSolid(b2Fixture& fixture, int layer) const {
    if (fixture.GetBody()->GetType() != b2_staticBody || fixture.IsSensor()) return false;
    return layers_.Collides(layer, colliders_[static_cast<size_t>(fixture.GetUserData().pointer)].layer);
}

// Within reach of the member's circle after a push (at most its radius) and Box2D's margin, in
// the order of their colliders' slots. The circle's box is worked out from the crowd's own copy of
// the member, as Box2D's shape would.
void PhysicsWorld::SolidsNear(b2Vec2 at, const Crowd::Member& member, std::vector<b2Fixture*>& solids) {
    solids.clear();
    const float reach = member.radius + b2_aabbExtension;
    const b2AABB box = CircleBox(at, member.radius, reach);
    const glm::vec2 low(box.lowerBound.x, box.lowerBound.y);
    const glm::vec2 high(box.upperBound.x, box.upperBound.y);
    solidGrid_.Meeting(low, high, nearSolids_);
    nearColliders_.clear();
    for (const uint32_t solid : nearSolids_) nearColliders_.push_back(solidColliders_[solid]);
    for (size_t i = 0; i < movingSolids_.size(); ++i) {
        if (BoxGrid::Meet(movingBoxes_[i], low, high)) nearColliders_.push_back(movingSolids_[i]);
    }
    if (!movingSolids_.empty()) std::sort(nearColliders_.begin(), nearColliders_.end());
    for (const int slot : nearColliders_) {
        b2Fixture& fixture = *colliders_[static_cast<size_t>(slot)].fixture;
        if (IsCrowdSolid(fixture, member.layer)) solids.push_back(&fixture);
    }
}

// Box2D makes the contacts of what moved only as it steps; the crowd's parking and the resting
// bodies need them before.
void PhysicsWorld::UpdateContacts() { const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts(); }

// A member is parked once Box2D finds nothing near it but walls (which the crowd pass keeps it
// out of), and brought back as soon as something else is within Box2D's own margin, before the
// step that could see them touch.
void PhysicsWorld::ParkCrowd() {
    UpdateContacts();
    for (size_t i = 0; i < crowdBodies_.size(); ++i) {
        BodyEntry& entry = bodies_[static_cast<size_t>(crowdBodies_[i])];
        // Box2D must move it, or keep it from a crowd member of another layer.
        const bool busy = entry.body->GetLinearVelocity() != b2Vec2_zero || crowd_.nearOtherLayer(i);
        if (entry.parked) {
            if (busy || AnythingNear(entry, crowd_.members()[i])) Unpark(entry);
        } else if (!busy && !TouchesBeyondSolids(entry)) {
            entry.parked = true;
            entry.body->SetEnabled(false);
        }
    }
}

bool PhysicsWorld::TouchesBeyondSolids(const BodyEntry& member) const {
    b2Fixture& own = *member.body->GetFixtureList();
    const int layer = colliders_[static_cast<size_t>(own.GetUserData().pointer)].layer;
    for (b2ContactEdge* edge = member.body->GetContactList(); edge; edge = edge->next) {
        b2Fixture& a = *edge->contact->GetFixtureA();
        b2Fixture& other = a.GetBody() == member.body ? *edge->contact->GetFixtureB() : a;
        if (!IsCrowdSolid(other, layer)) return true;
    }
    return false;
}

void PhysicsWorld::Unpark(BodyEntry& entry) {
    if (!entry.parked) return;
    entry.parked = false;
    entry.body->SetEnabled(true);
}

bool PhysicsWorld::AnythingNear(const BodyEntry& entry, const Crowd::Member& member) {
    const b2AABB box = CircleBox(entry.body->GetPosition(), member.radius, b2_aabbExtension);
    FirstFixture query([&](b2Fixture& fixture) {
        if (fixture.GetBody() == entry.body || IsCrowdSolid(fixture, member.layer)) return false;
        const ColliderEntry& other = colliders_[static_cast<size_t>(fixture.GetUserData().pointer)];
        if (!layers_.Collides(member.layer, other.layer)) return false;
        return !(other.layer == member.layer && bodies_[static_cast<size_t>(other.body)].crowd);
    });
    world_.QueryAABB(&query, box);
    return query.found;
}

// A dynamic body at rest with nothing near it would come out of Box2D's step just as it went in,
// yet it would be an island of its own, with clock readings that cost more than its solving: it
// sleeps through the step instead. The contacts are brought up to date first, so that whatever
// came near since the last step wakes it (Box2D would only do so inside the step).
void PhysicsWorld::RestLoneBodies() {
    UpdateContacts();
    for (BodyEntry& entry : bodies_) {
        if (!entry.body || !entry.dynamic) continue;
        const bool lone = !entry.body->GetContactList() && entry.body->GetLinearVelocity() == b2Vec2_zero;
        if (entry.body->IsAwake() == lone) entry.body->SetAwake(!lone);
    }
}
