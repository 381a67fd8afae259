#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/PhysicsScene.h"
#include "platform/random/Random.h"

namespace {

constexpr int kZombieLayer = 10;
constexpr int kGateLayer = 9;
constexpr float kRadius = 0.4f;

class PhysicsCrowd : public PhysicsScene {
protected:
    Rigidbody* Zombie(glm::vec3 position) {
        Rigidbody* body = Ball("Zombie", position, kRadius);
        body->gameObject().SetLayer(kZombieLayer);
        return body;
    }
    // Every zombie walks 2 units a second straight at `goal`, writing its position, as the
    // game's zombies do.
    void March(const std::vector<Rigidbody*>& zombies, glm::vec3 goal, int steps) {
        for (int i = 0; i < steps; ++i) {
            for (Rigidbody* zombie : zombies) {
                const glm::vec3 at = zombie->position();
                const glm::vec3 toGoal(goal.x - at.x, 0.0f, goal.z - at.z);
                const float distance = glm::length(toGoal);
                if (distance > 0.04f) zombie->SetPosition(at + toGoal * (0.04f / distance));
            }
            Run(1);
        }
    }
};

// A wall of three pieces, the middle one a gate, across the way of five hundred zombies that
// want the point behind it; half a minute of pressing leaves every one of them outside it.
TEST_F(PhysicsCrowd, LongCrowdedRunLeavesNoZombieInsideAWall) {
    for (float z : {-16.0f, 0.0f, 16.0f}) {
        GameObject* piece = Spawn("Wall", {5, 0, z});
        AddBox(piece, {1, 1, 16});
        if (z == 0.0f) piece->SetLayer(kGateLayer);
    }
    Random::InitState(7);
    std::vector<Rigidbody*> zombies;
    for (int i = 0; i < 500; ++i)
        zombies.push_back(Zombie({Random::Range(-20.0f, 0.0f), 0, Random::Range(-8.0f, 8.0f)}));
    March(zombies, {12, 0, 0}, 1500);

    float deepest = 0.0f;
    for (Rigidbody* zombie : zombies) {
        const glm::vec3 at = zombie->position();
        ASSERT_LT(at.x, 4.5f) << "a zombie got into or through the wall at z " << at.z;
        deepest = std::max(deepest, at.x + kRadius - 4.5f);
    }
    // The crowd pass takes a member out of a wall in the step it walked in.
    EXPECT_LT(deepest, 0.01f * kRadius);
    // The crowd packed up against the wall rather than piling onto one spot.
    const auto nearest = std::max_element(zombies.begin(), zombies.end(),
                                          [](Rigidbody* a, Rigidbody* b) { return a->position().x < b->position().x; });
    EXPECT_GT((*nearest)->position().x, 4.0f);
}

// A wall changed by code after the crowd has met the walls: the crowd keeps out of it where it
// stands now, and walks on where it has gone.
enum class WallChange { MovedIntoTheWay, WidenedIntoTheWay, WalkedIntoTheWay, TakenAway };

struct WallChangeCase {
    const char* name;
    WallChange change;
    bool blocks;  // the wall stands across the way once changed
};

void PrintTo(const WallChangeCase& c, std::ostream* out) { *out << c.name; }

class PhysicsCrowdWallChange : public PhysicsCrowd, public ::testing::WithParamInterface<WallChangeCase> {};

TEST_P(PhysicsCrowdWallChange, CrowdMeetsTheWallWhereItIsNow) {
    const WallChangeCase& c = GetParam();
    // Across the way, far off to the side, or a short piece to the side.
    const bool widened = c.change == WallChange::WidenedIntoTheWay;
    GameObject* wall = Spawn("Wall", {5, 0, c.change == WallChange::TakenAway ? 0.0f : 20.0f});
    BoxCollider* box = AddBox(wall, {1, 1, widened ? 2.0f : 16.0f});
    Random::InitState(5);
    std::vector<Rigidbody*> zombies;
    for (int i = 0; i < 40; ++i) zombies.push_back(Zombie({Random::Range(-6.0f, 0.0f), 0, Random::Range(-2.0f, 2.0f)}));
    March(zombies, {12, 0, 0}, 20);
    switch (c.change) {
        case WallChange::MovedIntoTheWay:
            wall->SetPosition({5, 0, 0});
            break;
        case WallChange::WidenedIntoTheWay:
            box->SetSize({1, 1, 60});
            break;
        case WallChange::WalkedIntoTheWay:
            for (int i = 0; i < 40; ++i) {
                wall->SetPosition({5, 0, 20.0f - 0.5f * static_cast<float>(i + 1)});
                March(zombies, {12, 0, 0}, 1);
            }
            break;
        case WallChange::TakenAway:
            wall->SetActive(false);
            break;
    }
    March(zombies, {12, 0, 0}, 500);

    float furthest = -100.0f;
    for (Rigidbody* zombie : zombies) furthest = std::max(furthest, zombie->position().x);
    if (c.blocks) {
        EXPECT_LT(furthest, 4.5f) << "a zombie got into or through the wall";
    } else {
        EXPECT_GT(furthest, 11.0f) << "the zombies should have walked on to the goal";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsCrowdWallChange,
                         ::testing::Values(WallChangeCase{"MovedIntoTheWay", WallChange::MovedIntoTheWay, true},
                                           WallChangeCase{"WidenedIntoTheWay", WallChange::WidenedIntoTheWay, true},
                                           WallChangeCase{"WalkedIntoTheWay", WallChange::WalkedIntoTheWay, true},
                                           WallChangeCase{"TakenAway", WallChange::TakenAway, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Three hundred zombies walking onto one spot for twenty seconds end up packed around it, not
// piled onto it: as closely packed circles, half of them would stand within 5.1 units of it.
// Pushed back each step as far as they walked, they hold their room.
TEST_F(PhysicsCrowd, CrowdWalkingOntoOneSpotKeepsItsRoom) {
    Random::InitState(3);
    std::vector<Rigidbody*> zombies;
    for (int i = 0; i < 300; ++i)
        zombies.push_back(Zombie({Random::Range(-15.0f, 15.0f), 0, Random::Range(-15.0f, 15.0f)}));
    March(zombies, {0, 0, 0}, 1000);

    std::vector<float> distances;
    for (Rigidbody* zombie : zombies) distances.push_back(glm::length(zombie->position()));
    std::nth_element(distances.begin(), distances.begin() + 150, distances.end());
    int deepPairs = 0;
    for (size_t i = 0; i < zombies.size(); ++i) {
        for (size_t j = i + 1; j < zombies.size(); ++j) {
            const float apart = glm::distance(zombies[i]->position(), zombies[j]->position());
            if (apart < 1.5f * kRadius) ++deepPairs;
        }
    }
    // Piled up, half of them stand within 4.4 units and a hundred pairs overlap that deep.
    EXPECT_GT(distances[150], 4.7f);
    EXPECT_LT(deepPairs, 40) << "pairs of zombies overlapping by more than half a radius";
}

// A zombie that falls becomes kinematic: the crowd no longer pushes it, it pushes the crowd.
TEST_F(PhysicsCrowd, KinematicMemberPushesTheOthersAside) {
    Rigidbody* fallen = Zombie({0, 0, 0});
    Rigidbody* standing = Zombie({0.5f, 0, 0});
    Run(1);
    fallen->SetKinematic(true);
    fallen->SetPosition({0, 0, 0});
    standing->SetPosition({0.5f, 0, 0});
    Run(40);
    EXPECT_FLOAT_EQ(fallen->position().x, 0.0f);
    EXPECT_GE(standing->position().x, 2 * kRadius - 0.01f);
    fallen->SetKinematic(false);
    standing->SetPosition({0.3f, 0, 0});
    Run(5);
    EXPECT_NEAR(standing->position().x - fallen->position().x, 2 * kRadius, 0.01f) << "back in the crowd";
}

// Zombies meet the hero and everything else through Box2D, whatever the crowd does.
TEST_F(PhysicsCrowd, OtherLayersStillMeetTheCrowd) {
    Rigidbody* zombie = Zombie({0, 0, 0});
    Rigidbody* hero = Ball("Hero", {0.5f, 0, 0}, kRadius);
    hero->gameObject().SetLayer(8);
    Run(60);
    EXPECT_GE(glm::distance(zombie->position(), hero->position()), 2 * kRadius - 0.01f);
}

}  // namespace
