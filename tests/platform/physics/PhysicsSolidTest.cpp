/*
 * Checks how solid bodies block, push and follow one another in the x-z plane while height stays
 * out of it. Most tests drive a ball toward a wall for a known number of 0.02 s frames, then check
 * that it rests within a narrow band in front of the face, or has gone well past it. The
 * parameterized fixtures repeat a scenario for different ways of moving a walker, a body or a
 * wall. Body counts show whether colliders change bodies without leaving an old one behind.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsScene.h"
#include "support/Printers.h"

namespace {

using PhysicsSolids = PhysicsScene;

// Leaves out y because height plays no part in the collisions; bodies 2 apart in height still push
// each other.
float PlanarDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

TEST_F(PhysicsSolids, OverlappingBodiesArePushedApartAndKeepTheirHeight) {
    // The balls start about 0.41 apart in the plane and need 0.5 + 0.5 = 1.0 to be clear. The 0.98
    // below allows a little remaining overlap.
    Rigidbody* a = Ball("A", {0, 1, 0});
    Rigidbody* b = Ball("B", {0.4f, 3, 0.1f});
    Run(50);
    EXPECT_GE(PlanarDistance(a->gameObject().position(), b->gameObject().position()), 0.98f);
    EXPECT_FLOAT_EQ(a->gameObject().position().y, 1.0f);
    EXPECT_FLOAT_EQ(b->gameObject().position().y, 3.0f);
}

// Gates sit on layer 9: zombies are stopped, the hero (who ignores layer 9) walks through.
constexpr int kGateLayer = 9;
constexpr int kHeroLayer = 8;
constexpr int kZombieLayer = 10;

enum class Walk { Velocity, WritePosition };

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in
// messages.
void PrintTo(Walk walk, std::ostream* os) { *os << (walk == Walk::Velocity ? "Velocity" : "WritePosition"); }

class PhysicsGate : public PhysicsScene, public ::testing::WithParamInterface<Walk> {
protected:
    void SetUp() override {
        GameObject* gate = Spawn("Gate", {5, 0, 0});
        gate->SetLayer(kGateLayer);
        // Spans x from 4.5 to 5.5 and z from -10 to 10, long enough that a blocked walker cannot
        // slip round an end.
        AddBox(gate, {1, 1, 20});
        Physics::IgnoreLayerCollision(kHeroLayer, kGateLayer);
    }
    Rigidbody* Walker(const std::string& name, int layer, float z) {
        Rigidbody* body = Ball(name, {0, 0, z});
        body->gameObject().SetLayer(layer);
        return body;
    }
    // 3 units a second toward +x (or -x), either way the game moves things.
    void Walk(std::initializer_list<Rigidbody*> walkers, int frames, float direction = 1.0f) {
        // Both ways cover 0.06 a frame, since 3 * 0.02 = 0.06, so the same limits fit both. The
        // order is renewed before every step, so a walker slowed by contact keeps pressing.
        for (int i = 0; i < frames; ++i) {
            for (Rigidbody* walker : walkers) {
                // Walk is also the name of this method, but a name before :: is looked up without
                // regard to functions, so it still means the enum.
                if (GetParam() == Walk::Velocity) {
                    walker->SetVelocity({3 * direction, 0, 0});
                } else {
                    // Steps from where physics left the walker, so progress refused by the gate
                    // does not pile up into a jump through it.
                    walker->SetPosition(walker->position() + glm::vec3(0.06f * direction, 0, 0));
                }
            }
            Run(1);
        }
    }
};

TEST_P(PhysicsGate, StopsZombiesAndLetsTheHeroThrough) {
    Rigidbody* zombie = Walker("Zombie", kZombieLayer, 2);
    Rigidbody* hero = Walker("Hero", kHeroLayer, -2);
    // 150 frames cover 9 units when nothing is in the way, which takes the hero past 8. Starting
    // at z = 2 and -2 keeps the two from touching each other.
    Walk({zombie, hero}, 150);
    EXPECT_LT(zombie->position().x, 4.1f);  // gate face at 4.5, zombie radius 0.5
    EXPECT_GT(zombie->position().x, 3.8f);
    EXPECT_GT(hero->position().x, 8.0f);
}

TEST_P(PhysicsGate, LayerChangesTakeEffectAtRunTime) {
    Rigidbody* walker = Walker("Walker", kZombieLayer, 0);
    // Free walking would reach x = 6; the gate holds the walker near 4.
    Walk({walker}, 100);
    ASSERT_LT(walker->position().x, 4.1f);

    // Set with the layers in one order and read back in the other: the pair has no direction.
    Physics::IgnoreLayerCollision(kGateLayer, kZombieLayer);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kZombieLayer, kGateLayer));
    // 3.6 units on from about 4 is about 7.6, so the walker is clear of the far face at 5.5 before
    // collisions are switched on again.
    Walk({walker}, 60);
    EXPECT_GT(walker->position().x, 6.0f) << "the matrix change let it through";

    Physics::IgnoreLayerCollision(kZombieLayer, kGateLayer, false);
    // Unhindered it would come back to about 1.6. The far face stops its middle near 5.5 + 0.5 =
    // 6.
    Walk({walker}, 100, -1.0f);
    EXPECT_GT(walker->position().x, 5.9f) << "stopped again, from the far side";

    // The layer changes while the walker rests against the gate, so a contact that already exists
    // must give way too.
    walker->gameObject().SetLayer(kHeroLayer);
    Walk({walker}, 60, -1.0f);
    EXPECT_LT(walker->position().x, 4.0f) << "its new layer lets it through";
}

INSTANTIATE_TEST_SUITE_P(, PhysicsGate, ::testing::Values(Walk::Velocity, Walk::WritePosition),
                         [](const auto& test) { return test.param == Walk::Velocity ? "Velocity" : "WritePosition"; });

// A body moved only by writes, in small steps, never sleeps and never walks through a wall.
enum class Write { RigidbodyPosition, RigidbodyMovePosition, ObjectPosition };

// The enum value is the index, so this list and the one in WriteName must both keep the enum's
// order.
void PrintTo(Write write, std::ostream* os) {
    *os << std::array{"RigidbodyPosition", "RigidbodyMovePosition", "ObjectPosition"}[static_cast<size_t>(write)];
}

std::string WriteName(const ::testing::TestParamInfo<Write>& test) {
    static const char* names[] = {"RigidbodyPosition", "RigidbodyMovePosition", "ObjectPosition"};
    return names[static_cast<int>(test.param)];
}

class PhysicsTeleport : public PhysicsScene, public ::testing::WithParamInterface<Write> {};

TEST_P(PhysicsTeleport, DoesNotTunnelThroughAWall) {
    GameObject* wall = Spawn("Wall", {3, 0, 0});
    AddBox(wall, {0.5f, 1, 4});
    Rigidbody* body = Ball("Zombie", {0, 0, 0}, 0.3f);
    // Tracks the highest x over the whole run, so a brief pass through the wall is caught even if
    // the body is pushed back later.
    float furthest = 0.0f;
    // 300 steps of 0.05 would carry a free body 15 units, far beyond the wall at 3.
    for (int i = 0; i < 300; ++i) {
        // Adds to the body's actual position, so each write asks for one small step and never a
        // leap across the wall.
        const glm::vec3 next = body->position() + glm::vec3(0.05f, 0, 0);
        switch (GetParam()) {
            case Write::RigidbodyPosition:
                body->SetPosition(next);
                break;
            case Write::RigidbodyMovePosition:
                body->MovePosition(next);
                break;
            case Write::ObjectPosition:
                body->gameObject().SetPosition(next);
                break;
        }
        Run(1);
        furthest = std::max(furthest, body->position().x);
    }
    // Compares the ball's middle with the face. With radius 0.3 it should rest near 2.45, which
    // leaves room for it to sink in a little.
    EXPECT_LT(furthest, 2.75f);  // the wall's near face
    EXPECT_GT(body->position().x, 2.3f) << "it should still be pressing on the wall";
}

INSTANTIATE_TEST_SUITE_P(, PhysicsTeleport,
                         ::testing::Values(Write::RigidbodyPosition, Write::RigidbodyMovePosition,
                                           Write::ObjectPosition),
                         WriteName);

// A static collider moved by code (a door leaf, a gate) must be followed by its body.
enum class Move { Wall, WallParent, TurnWall };

void PrintTo(Move move, std::ostream* os) {
    *os << std::array{"Wall", "WallParent", "TurnWall"}[static_cast<size_t>(move)];
}

std::string MoveName(const ::testing::TestParamInfo<Move>& test) {
    static const char* names[] = {"Wall", "WallParent", "TurnWall"};
    return names[static_cast<int>(test.param)];
}

class PhysicsStaticMove : public PhysicsScene, public ::testing::WithParamInterface<Move> {};

TEST_P(PhysicsStaticMove, BodyFollowsTheObject) {
    const Move move = GetParam();
    // Each case begins with the wall out of the runner's path and ends with it at x = 3 across
    // that path, so one pair of limits serves all three.
    GameObject* parent = Spawn("Gate", move == Move::WallParent ? glm::vec3(0, 0, 50) : glm::vec3(0));
    GameObject* wall = Spawn("Leaf", {3, 0, move == Move::Wall ? 50.0f : 0.0f}, parent);
    // Spawn put the leaf at world z = 0, which is local z = -50 under this parent. Resetting the
    // local position moves it out to z = 50, to come back with the parent.
    if (move == Move::WallParent) wall->SetLocalPosition({3, 0, 0});
    if (move == Move::TurnWall) wall->SetEulerAngles({0, 90, 0});  // lying along x, out of the way
    AddBox(wall, {0.5f, 1, 6});
    Rigidbody* runner = Ball("Runner", {0, 0, -2});
    runner->SetVelocity({3, 0, 0});
    // Steps the world with the wall still in its first place, so the move below has to shift a
    // body that is already there. The runner has only reached x = 0.3.
    Run(5);
    switch (move) {
        case Move::Wall:
            wall->SetPosition({3, 0, 0});
            break;
        case Move::WallParent:
            parent->SetPosition({0, 0, 0});
            break;
        case Move::TurnWall:
            wall->SetEulerAngles({0, 0, 0});
            break;
    }
    // Time enough for 6 more units, but the wall's face at 2.75 less the radius 0.5 stops the
    // runner at about 2.25.
    Run(100);
    EXPECT_LT(runner->position().x, 2.3f);
    EXPECT_GT(runner->position().x, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(, PhysicsStaticMove, ::testing::Values(Move::Wall, Move::WallParent, Move::TurnWall),
                         MoveName);

TEST_F(PhysicsSolids, KinematicBodyIsNotPushedButPushesOthers) {
    GameObject* crate = Spawn("Crate", {0, 0, 5});
    AddBox(crate, {2, 1, 2});
    // Starts inside the crate, which spans x from -1 to 1 and z from 4 to 6, so an ordinary body
    // would be pushed out.
    Rigidbody* stuck = Ball("InCrate", {0.5f, 0, 5});
    stuck->SetKinematic(true);
    stuck->SetVelocity({3, 0, 0});
    EXPECT_EQ(stuck->velocity(), glm::vec3(0.0f));

    Rigidbody* plough = Ball("Plough", {-2, 0, 0});
    plough->SetKinematic(true);
    // Slightly off the plough's line, so that the push has a sideways part and the ball slides off
    // instead of being driven straight ahead.
    Rigidbody* ball = Ball("Ball", {0, 0, 0.2f});
    for (int i = 0; i < 80; ++i) {
        plough->SetPosition({-2 + 0.05f * static_cast<float>(i + 1), 0, 0});
        Run(1);
        // Exact equality is meant: a kinematic body stays where it was written, even while it
        // pushes the ball.
        ASSERT_EQ(plough->position(), glm::vec3(-2 + 0.05f * static_cast<float>(i + 1), 0, 0));
    }
    EXPECT_EQ(stuck->position(), glm::vec3(0.5f, 0, 5)) << "walls do not push a kinematic body";
    EXPECT_GE(PlanarDistance(ball->position(), plough->position()), 0.95f);
    EXPECT_GT(std::abs(ball->position().z), 0.5f) << "pushed aside";
}

TEST_F(PhysicsSolids, CollidersMoveOntoARigidbodyAddedLaterAndBackOff) {
    GameObject* barrel = Spawn("Barrel", {0, 0, 0});
    Collider* collider = AddSphere(barrel, 0.5f);
    Run(1);
    ASSERT_EQ(world().bodyCount(), 1);

    Rigidbody* body = barrel->AddComponent<Rigidbody>();
    body->SetVelocity({2, 0, 0});
    // 2 units/s for 50 frames of 0.02 s is 2 units.
    Run(50);
    EXPECT_EQ(world().bodyCount(), 1) << "the static body went when the collider joined the rigid body";
    EXPECT_NEAR(barrel->position().x, 2.0f, 0.05f);
    // The same collider must be found at the new place, so it moved over to the rigid body and was
    // not left behind with the static one.
    const std::vector<Collider*> atBarrel = Physics::OverlapSphere(barrel->position(), 0.1f);
    EXPECT_EQ(atBarrel, std::vector<Collider*>{collider});

    Destroy(body);
    Run(1);  // the rigid body goes at the end of this frame
    // Read only after the frame that removes the body, since the body may still move the barrel
    // during that frame.
    const glm::vec3 stoppedAt = barrel->position();
    Run(20);
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_EQ(barrel->position(), stoppedAt) << "static again";
    EXPECT_EQ(Physics::OverlapSphere(stoppedAt, 0.1f), std::vector<Collider*>{collider});
}

TEST_F(PhysicsSolids, VelocityKeepsTheHeightComponentWithoutUsingIt) {
    Rigidbody* body = Ball("Gem", {0, 2, 0});
    // An upward speed of 4 would lift the gem by 0.8 in ten frames if it were applied. The x speed
    // of 1 gives the expected 0.2.
    body->SetVelocity({1, 4, 0});
    Run(10);
    EXPECT_EQ(body->velocity(), glm::vec3(1, 4, 0));
    EXPECT_FLOAT_EQ(body->position().y, 2.0f);
    EXPECT_NEAR(body->position().x, 0.2f, 1e-4f);
}

}  // namespace
