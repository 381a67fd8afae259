/*
 * Asks the physics which colliders overlap a sphere and checks the answers against shapes placed
 * by hand. A shared set of a box, a ball and a trigger on its own layer serves the plain queries,
 * while the other tests add scaled, turned or nested shapes and often use a radius of zero to
 * probe a single point. Where a shape changes after it has been stepped, the tests run a frame
 * before asking again.
 */
#include <algorithm>

#include "platform/physics/PhysicsScene.h"
#include "support/Printers.h"

namespace {

class PhysicsQueries : public PhysicsScene {
protected:
    void SetUp() override {
        AddBox(Spawn("Crate", {0, 0, 0}), {2, 1, 2});  // x and z within [-1, 1]
        AddSphere(Spawn("Barrel", {5, 0, 0}), 1.0f);
        GameObject* zone = Spawn("Zone", {0, 0, 5});
        zone->SetLayer(3);
        AddSphere(zone, 1.0f, true);
    }
    // Keeps the order of the query's result, so comparing names also checks the order in which
    // colliders are returned.
    std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders) names.push_back(collider->gameObject().name());
        return names;
    }
};

struct OverlapCase {
    glm::vec3 center;
    float radius;
    uint32_t mask;
    std::vector<std::string> expected;
};

TEST_F(PhysicsQueries, OverlapSphereTestsTheShapesExactly) {
    // From (3, 0, 0) the crate's face at x = 1 is 2 away and the barrel's edge at x = 4 is 1 away:
    // a radius of 1.1 finds only the barrel, 2.5 finds both, with the crate, made first, listed
    // first.
    const OverlapCase cases[] = {
        {{2.2f, 0, 0}, 1.0f, ~0u, {}},
        {{1.5f, 0, 1.5f}, 0.6f, ~0u, {}},  // boxes meet, the corner is 0.71 away
        {{1.5f, 0, 1.5f}, 0.8f, ~0u, {"Crate"}},
        {{3, 0, 0}, 1.1f, ~0u, {"Barrel"}},
        {{3, 0, 0}, 2.5f, ~0u, {"Crate", "Barrel"}},
        {{0, 0, 5}, 0.1f, ~0u, {"Zone"}},  // triggers count
        {{0, 0, 5}, 0.1f, ~(1u << 3), {}},
        {{0, 50, 0}, 0.1f, ~0u, {"Crate"}},  // height is ignored
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.center.x << ", " << c.center.z << " r " << c.radius);
        EXPECT_EQ(Names(Physics::OverlapSphere(c.center, c.radius, c.mask)), c.expected);
    }
}

// Sizes scale with the object's world scale and turn with its yaw.
struct ShapeCase {
    const char* name;
    bool box;
    glm::vec3 scale;
    float yawDegrees;
    glm::vec3 center;
    glm::vec3 inside;
    glm::vec3 outside;
};

// A yaw of 90 turns local +x to world -z. In the last case the center (1, 0, 0) is scaled to (2,
// 0, 0) and then turned to (0, 0, -2), so a point at (2, 0, 0) is hit only if the yaw was left
// out.
TEST_F(PhysicsQueries, ShapesFollowScaleYawAndCenter) {
    const ShapeCase cases[] = {
        {"sphere uses the larger of x and z", false, {2, 1, 3}, 0, {0, 0, 0}, {1.4f, 0, 0}, {1.6f, 0, 0}},
        {"box scales per axis", true, {4, 1, 2}, 0, {0, 0, 0}, {1.9f, 0, 0.9f}, {2.1f, 0, 0}},
        {"box turns with yaw", true, {4, 1, 1}, 90, {0, 0, 0}, {0, 0, 1.9f}, {1.9f, 0, 0}},
        {"center is local and scaled", true, {2, 1, 2}, 90, {1, 0, 0}, {0, 0, -2}, {2, 0, 0}},
    };
    float x = 100;
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        x += 100;  // each case far from the others
        const glm::vec3 at(x, 0, 0);
        GameObject* object = Spawn(c.name, at);
        object->SetLocalScale(c.scale);
        object->SetEulerAngles({0, c.yawDegrees, 0});
        // The two branches have unrelated pointer types, so one is cast to the base and the other
        // converts to match.
        Collider* collider = c.box ? static_cast<Collider*>(AddBox(object, {1, 1, 1})) : AddSphere(object, 0.5f);
        collider->SetCenter(c.center);
        EXPECT_EQ(Physics::OverlapSphere(at + c.inside, 0.0f), std::vector<Collider*>{collider});
        EXPECT_TRUE(Physics::OverlapSphere(at + c.outside, 0.0f).empty());
    }
}

TEST_F(PhysicsQueries, ResizingATriggerKeepsItsTouch) {
    GameObject* zone = scene().FindByName("Zone");
    Rigidbody* hero = Ball("Hero", {0.8f, 0, 5}, 0.1f);
    Record(zone);
    Run(2);
    ASSERT_EQ(Count("Zone", TriggerTouch::Enter), 1);

    // The zone grows from radius 1 to 2 with the hero inside it all the time. A resize that
    // dropped the touch and began it anew would show up as an extra exit and enter.
    for (int i = 1; i <= 10; ++i) {
        zone->SetLocalScale(glm::vec3(1.0f + 0.1f * static_cast<float>(i)));
        Run(1);
    }
    EXPECT_EQ(Count("Zone", TriggerTouch::Exit), 0);
    EXPECT_EQ(Count("Zone", TriggerTouch::Enter), 1);
    EXPECT_EQ(Names(Physics::OverlapSphere({1.9f, 0, 5}, 0.0f)), std::vector<std::string>{"Zone"});

    // Radius 0.5 now falls short of the hero's near edge at x = 0.7, so this resize does end the
    // touch.
    zone->SetLocalScale(glm::vec3(0.5f));
    Run(2);
    EXPECT_EQ(Count("Zone", TriggerTouch::Exit), 1);
    EXPECT_EQ(hero->position().x, 0.8f);
}

// A body with only a circle about its middle may sit at any angle inside the physics; once it
// gains a shape that turning changes, that shape must turn with the object.
TEST_F(PhysicsQueries, ShapesAddedToATurnedRoundBodyTurnWithIt) {
    const glm::vec3 at(0, 0, -20);
    GameObject* cart = Spawn("Cart", at);
    cart->AddComponent<Rigidbody>()->SetUseGravity(false);
    cart->SetEulerAngles({0, 90, 0});
    AddSphere(cart, 0.5f);
    Run(2);

    // The pole has no turn of its own and takes the cart's 90 degrees, so its 4 unit length lies
    // along world z, reaching 2 each way but only 0.5 along x.
    GameObject* pole = Spawn("Pole", at, cart);
    auto* box = AddBox(pole, {4, 1, 1});
    Run(1);
    EXPECT_EQ(Names(Physics::OverlapSphere(at + glm::vec3(0, 0, 1.9f), 0.0f)), std::vector<std::string>{"Pole"});
    EXPECT_TRUE(Physics::OverlapSphere(at + glm::vec3(1.9f, 0, 0), 0.0f).empty());

    cart->SetEulerAngles({0, 0, 0});
    Run(1);
    EXPECT_EQ(Names(Physics::OverlapSphere(at + glm::vec3(1.9f, 0, 0), 0.0f)), std::vector<std::string>{"Pole"});

    // Round again, then a circle off the middle: it too goes round with the object.
    box->SetEnabled(false);
    // This step runs while the circle is the only enabled shape, so the turn that follows is given
    // to a round body.
    Run(1);
    cart->SetEulerAngles({0, 90, 0});
    Run(1);
    auto* wheel = AddSphere(pole, 0.3f);
    wheel->SetCenter({1, 0, 0});
    Run(1);
    EXPECT_EQ(Names(Physics::OverlapSphere(at + glm::vec3(0, 0, -1.0f), 0.0f)), std::vector<std::string>{"Pole"});
    EXPECT_TRUE(Physics::OverlapSphere(at + glm::vec3(1.0f, 0, 0), 0.0f).empty());
}

}  // namespace
