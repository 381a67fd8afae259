// The bridge between Box2D and the crowd pass: which bodies form the crowd, the pass itself with
// walls having the last word, the parking of members with nothing else near, and the rest of
// lone bodies, which needs the same contacts brought up to date.
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <algorithm>

namespace {

// The part of a crowd push `shift` that would drive the body into a static solid near it, beyond
// the gap between them, is dropped: the wall takes it, and the body slides along. Measured where
// the body stands now, as code may have moved it since the last step.
b2Vec2 AlongWalls(b2Body& body, b2Vec2 shift) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        b2Fixture& a = *edge->contact->GetFixtureA();
        b2Fixture& b = *edge->contact->GetFixtureB();
        if (edge->other->GetType() != b2_staticBody || a.IsSensor() || b.IsSensor()) continue;
        b2DistanceInput input;
        input.proxyA.Set(a.GetShape(), 0);
        input.proxyB.Set(b.GetShape(), 0);
        input.transformA = a.GetBody()->GetTransform();
        input.transformB = b.GetBody()->GetTransform();
        input.useRadii = false;  // between the circle's middle and the box, so that overlaps have a way out
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        b2Vec2 out = b.GetBody() == &body ? output.pointB - output.pointA : output.pointA - output.pointB;
        if (out.Normalize() < b2_epsilon) continue;  // its middle is in the wall already
        const float gap = std::max(output.distance - a.GetShape()->m_radius - b.GetShape()->m_radius, 0.0f);
        const float into = -b2Dot(shift, out) - gap;
        if (into > 0.0f) shift += into * out;
    }
    return shift;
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
    for (size_t i = 0; i < crowdBodies_.size(); ++i) {
        BodyEntry& entry = bodies_[static_cast<size_t>(crowdBodies_[i])];
        b2Body& body = *entry.body;
        const glm::vec2 at = crowd_.members()[i].position;
        const b2Vec2 shift = AlongWalls(body, b2Vec2(at.x, at.y) - body.GetPosition());
        entry.crowdShift = shift;
        if (shift != b2Vec2_zero) body.SetTransform(body.GetPosition() + shift, 0.0f);
    }
}

// Box2D makes the contacts of what moved only as it steps; the crowd's parking and the resting
// bodies need them before.
void PhysicsWorld::UpdateContacts() { const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts(); }

// A member is parked once Box2D finds nothing near it (it has no contacts left), and brought
// back as soon as something is within Box2D's own margin, before the step that could see them
// touch.
void PhysicsWorld::ParkCrowd() {
    UpdateContacts();
    for (size_t i = 0; i < crowdBodies_.size(); ++i) {
        BodyEntry& entry = bodies_[static_cast<size_t>(crowdBodies_[i])];
        // Box2D must move it, or keep it from a crowd member of another layer.
        const bool busy = entry.body->GetLinearVelocity() != b2Vec2_zero || crowd_.nearOtherLayer(i);
        if (entry.parked) {
            if (busy || AnythingNear(entry)) Unpark(entry);
        } else if (!busy && !entry.body->GetContactList()) {
            entry.parked = true;
            entry.body->SetEnabled(false);
        }
    }
}

void PhysicsWorld::Unpark(BodyEntry& entry) {
    if (!entry.parked) return;
    entry.parked = false;
    entry.body->SetEnabled(true);
}

bool PhysicsWorld::AnythingNear(const BodyEntry& member) {
    constexpr float margin = b2_aabbExtension;
    b2Fixture& own = *member.body->GetFixtureList();
    const int layer = colliders_[static_cast<size_t>(own.GetUserData().pointer)].layer;
    b2AABB box;
    own.GetShape()->ComputeAABB(&box, member.body->GetTransform(), 0);
    box.lowerBound -= b2Vec2(margin, margin);
    box.upperBound += b2Vec2(margin, margin);
    FirstFixture query([&](b2Fixture& fixture) {
        if (fixture.GetBody() == member.body) return false;
        const ColliderEntry& other = colliders_[static_cast<size_t>(fixture.GetUserData().pointer)];
        if (!layers_.Collides(layer, other.layer)) return false;
        return !(other.layer == layer && bodies_[static_cast<size_t>(other.body)].crowd);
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
